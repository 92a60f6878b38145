/*
 * Turns the live particles of enabled systems into billboards for one camera, skipping systems on
 * layers it does not see. Size, fade and stretch are worked out afresh from each particle's age
 * and velocity, and the particles themselves are not changed.
 */
#include "platform/particles/particle_frame_contributor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"

namespace hm::particles {

void ParticleFrameContributor::contribute(engine::World& /*world*/, const render::Camera& camera,
                                          render::RenderFrame& frame) {
  for (const ParticleSystem* system : ParticleSystem::enabled()) {
    if (!camera.sees_layer(system->game_object().layer())) continue;
    // A scale that is not finite leaves the size constant, and a negative one counts as zero.
    const float end_scale =
        std::isfinite(system->end_size_scale) ? std::max(system->end_size_scale, 0.0f) : 1.0f;
    const float stretch = std::isfinite(system->stretch) ? std::max(system->stretch, 0.0f) : 0.0f;
    for (const Particle& particle : system->particles()) {
      // The share of life used up, 0 to 1; a particle without a positive lifetime counts as at its
      // end.
      const float life =
          particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
      render::Billboard& billboard = frame.billboards.emplace_back();
      billboard.position = particle.position;
      // Size 2 with an end scale of 0.5 is 1.5 at half its life.
      const float size = particle.size * (1.0f + (end_scale - 1.0f) * life);
      billboard.size = {size, size};
      billboard.color = particle.color;
      if (system->fade_out) billboard.color.a *= 1.0f - life;
      billboard.texture = system->texture.get();
      billboard.additive = system->additive;
      if (stretch > 0.0f) {
        // The motion as the eye sees it: along the screen's right and up.
        const float across = engine::dot(particle.velocity, frame.eye_right);
        const float upward = engine::dot(particle.velocity, frame.eye_up);
        const float speed = std::sqrt(across * across + upward * upward);
        // A particle moving almost straight towards or away from the eye has no direction on
        // screen and stays square.
        if (speed > 1e-4f) {
          // Only the length grows: at speed 4, a stretch of 0.05 adds 0.2 units.
          billboard.size.y = size + speed * stretch;
          billboard.rotation_degrees = -std::atan2(-across, upward) * engine::kRadToDeg;
        }
      }
    }
  }
}

}  // namespace hm::particles
