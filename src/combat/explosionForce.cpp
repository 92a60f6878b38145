/*
 * Runs a whole explosion from start(), using the audio source that awake() fetched. Removal is
 * scheduled first, then the sound plays, and last the colliders in range are collected and handled
 * one by one.
 */
#include "combat/explosionForce.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace hm::game {

void explosionForce::awake() {
  myaudio = game_object().get_component<audio::AudioSource>();
}

void explosionForce::start() {
  world().destroy(game_object(), waitTime);
  play_sound();

  const engine::Vec3 centre = transform().position();
  physics::Physics::overlap_sphere(centre, radius, found_);
  // Held as handles: a "Damage" receiver may remove colliders that come later in the list.
  hit_.clear();
  for (physics::Collider* collider : found_) hit_.emplace_back(collider);
  // The work is per collider: an object with two colliders in range gets two pushes and sends
  // "Damage" twice. A handle that has become null is passed over.
  for (const engine::Handle<physics::Collider>& handle : hit_) {
    physics::Collider* collider = handle.get();
    if (collider == nullptr) continue;
    engine::GameObject& object = collider->game_object();
    if (auto* body = object.get_component<physics::Rigidbody>())
      body->add_explosion_force(power, centre, radius, kUpwardsModifier);
    world().send_message_upwards(object, "Damage", engine::Value(damage));
  }
}

// Clip 0 is the one played last and is never chosen; the chosen one takes its place for next time.
void explosionForce::play_sound() {
  audio::AudioSource* source = myaudio.get();
  if (source == nullptr) return;
  const int count = static_cast<int>(explodeSounds.size());
  if (count < 2) {
    engine::Log::warning("explosionForce '" + game_object().name() +
                         "': 'explodeSounds' needs two clips or more; the first one, if any, plays");
    if (count == 1) {
      source->clip = explodeSounds[0];
      source->play();
    }
    return;
  }
  // The upper bound is exclusive: three clips give index 1 or 2. Choosing 2 from A, B, C plays C
  // and leaves C, B, A.
  const int chosen = world().random().range(1, count);
  source->clip = explodeSounds[static_cast<std::size_t>(chosen)];
  // A draw of 0.5 gives pitch 0.95.
  source->pitch = kBasePitch + kPitchSpread * world().random().value();
  source->play();
  std::swap(explodeSounds[0], explodeSounds[static_cast<std::size_t>(chosen)]);
}

}  // namespace hm::game
