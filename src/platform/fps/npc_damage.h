#pragma once
// The damage receiver of an NPC (the NpcDamage role), on the NPC's root beside its NpcBrain. Hits
// lower its hit points; the hit that brings them to 0 runs the on-death event list and the code
// listeners once, then the framework's death: the brain stops, the body parts go limp as a ragdoll
// (the hit part pushed by the hit), and the body is destroyed after a delay, so destroy callbacks
// below it run. Damage to an NPC at 0 hit points or below is ignored.

#include <functional>
#include <vector>

#include "platform/engine/binding.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::physics {
class Rigidbody;
}

namespace hm::fps {

class NpcBrain;

class NpcDamage : public engine::Component {
 public:
  float hit_points = 100.0f;                           // 0 or below: dead
  std::vector<engine::Binding> on_death;               // run once, before the ragdoll
  engine::Handle<engine::Component> level_controller;  // gets "EnemyKilled" from ReportEnemyKilled
  float body_removal_delay = 10.0f;                    // game seconds from death to the body's removal

  void start() override;

  // One hit: `damage` hit points (not a number: ignored; below 0: taken as 0), the unit direction it
  // came from (zero for NPC attacks and blasts), the attacker's world position and object, whether the
  // player caused it, whether it was a blast, the body part's rigid body that took it (may be null)
  // and the push that body gets if the hit kills (`attack_direction` x `body_force`, an impulse).
  void apply_damage(float damage, engine::Vec3 attack_direction, engine::Vec3 attacker_position,
                    engine::ObjectHandle attacker, bool is_player, bool is_explosion,
                    physics::Rigidbody* hit_body, float body_force);
  // Operation "ApplyDamage": a plain hit without direction or body (scene bindings, scripts).
  void ApplyDamage(float damage);
  bool is_dead() const { return hit_points <= 0.0f; }

  // Runs `listener` once when this NPC dies (after the on-death event list).
  void add_death_listener(std::function<void()> listener);

  // Operation "ReportEnemyKilled": tells the level controller that one enemy fewer is left. Meant for
  // the on-death event list.
  void ReportEnemyKilled();

 private:
  void die(physics::Rigidbody* hit_body, engine::Vec3 push);
  void go_limp(physics::Rigidbody* hit_body, engine::Vec3 push);
  NpcBrain* brain() const;

  std::vector<std::function<void()>> death_listeners_;
};

}  // namespace hm::fps
