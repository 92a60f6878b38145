/*
 * Binds the particle components' members to the names that scene data and calls by name use. Each
 * component is one chained registration in which a string is paired with a member pointer, so the
 * registry reaches fields and methods without knowing the class at compile time. ParticleSystem
 * exposes both its settings and its playback methods, ImpactEffects only fields.
 */
#include "platform/particles/particles_types.h"

#include "platform/engine/registry.h"
#include "platform/particles/impact_effects.h"
#include "platform/particles/particle_system.h"

namespace hm::particles {

void register_particles_types(engine::Registry& registry) {
  // The strings are the outward names: a C++ member can be renamed freely, but changing a string
  // cuts off the data and callers that use it.
  registry.component<ParticleSystem>("ParticleSystem")
      .field("playOnAwake", &ParticleSystem::play_on_awake)
      .field("looping", &ParticleSystem::looping)
      .field("duration", &ParticleSystem::duration)
      .field("maxParticles", &ParticleSystem::max_particles)
      .field("rateOverTime", &ParticleSystem::rate_over_time)
      .field("burstCount", &ParticleSystem::burst_count)
      .field("startLifetime", &ParticleSystem::start_lifetime)
      .field("startSpeed", &ParticleSystem::start_speed)
      .field("startSize", &ParticleSystem::start_size)
      .field("startColor", &ParticleSystem::start_color)
      .field("gravityModifier", &ParticleSystem::gravity_modifier)
      .field("shape", &ParticleSystem::shape)
      .field("shapeRadius", &ParticleSystem::shape_radius)
      .field("shapeAngle", &ParticleSystem::shape_angle)
      .field("texture", &ParticleSystem::texture)
      .field("additive", &ParticleSystem::additive)
      .field("fadeOut", &ParticleSystem::fade_out)
      .field("endSizeScale", &ParticleSystem::end_size_scale)
      .field("stretch", &ParticleSystem::stretch)
      .field("destroyWhenDone", &ParticleSystem::destroy_when_done)
      .operation("Play", &ParticleSystem::play)
      .operation("Stop", &ParticleSystem::stop)
      .operation("Clear", &ParticleSystem::clear);

  // Registered with fields only, so nothing here can be called by name.
  registry.component<ImpactEffects>("ImpactEffects")
      .field("blood", &ImpactEffects::blood)
      .field("sparks", &ImpactEffects::sparks)
      .field("dust", &ImpactEffects::dust)
      .field("hardSounds", &ImpactEffects::hard_sounds)
      .field("copies", &ImpactEffects::copies)
      .field("volume", &ImpactEffects::volume);
}

}  // namespace hm::particles
