#pragma once
// The behaviour of an NPC (the NpcBrain role): it stands idle or wanders around its home, notices the
// player within sight, chases on its navigation agent and attacks in reach, in melee or with a ranged
// ray; a dead player is left alone. The NPC's animated model gets the integer parameter "AnimState"
// (0 idle, 1 walk, 2 run, 3 attack). While the hit-reaction flag is set, the body part that was hit drives
// the animation: the brain then writes no "AnimState", does not travel, does not attack and refuses speeds
// below 0.1. A disabled brain marks a dead NPC.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::animation {
class Animator;
}
namespace hm::navigation {
class NavMeshAgent;
}

namespace hm::fps {

class WeaponInventory;

class NpcBrain : public engine::Component {
 public:
  // The "AnimState" values the brain writes; the body parts' hit reactions use 5 and 6.
  enum class AnimState : std::uint8_t { idle = 0, walk = 1, run = 2, attack = 3 };

  engine::ObjectHandle model;    // the animated model; carries the Animator
  float walk_speed = 1.2f;       // wandering pace, units per second
  float run_speed = 3.5f;        // chasing pace, units per second
  float sight_range = 18.0f;     // units: the player is noticed this close
  float give_up_range = 36.0f;   // units: a chase ends when the player gets this far away
  float wander_radius = 6.0f;    // units around the starting point; 0 stays put
  float idle_seconds = 4.0f;     // game seconds of rest between two wander walks
  float attack_range = 1.8f;     // units: melee reach, or where a ranged NPC stops to shoot
  float attack_damage = 10.0f;   // hit points per attack
  float attack_interval = 1.5f;  // game seconds between two attacks
  bool ranged_attack = false;    // attacks with a ray from `muzzle` instead of a blow
  float ranged_range = 25.0f;    // units: how far a ranged attack reaches
  engine::ObjectHandle muzzle;   // ranged ray origin and outside the NPC's own colliders; empty: 1.5 up

  float current_speed = 0.0f;  // the pace last applied through set_speed, units per second

  void start() override;
  void update() override;

  // Applies a pace to the agent and the locomotion animation; ignored below 0.1 during a hit reaction.
  void set_speed(float speed);
  // Operation "SetRunSpeed": scripted scenes freeze a zombie (0) and let it go again.
  void SetRunSpeed(float speed) { run_speed = speed; }

  bool hit_reaction() const { return hit_reaction_; }
  void set_hit_reaction(bool reacting);
  // Starts a chase at once (the NPC was hurt by the player).
  void notice_player() { noticed_ = true; }
  bool is_chasing() const { return noticed_; }
  // The framework's death handling: the brain stops thinking and the agent stops walking.
  void stop_for_death();

  navigation::NavMeshAgent* agent() const;
  engine::GameObject* animated_model() const { return model.get(); }
  engine::GameObject* player() const { return player_.get(); }
  // The player's weapon inventory (which leads to the player's vitals); null without a player.
  WeaponInventory* player_inventory() const;

 private:
  void find_player();
  void rest_or_wander(float now);
  void chase(engine::Vec3 target, float now);
  void attack(engine::GameObject& target, float now);
  void strike_with_ray(engine::GameObject& target);
  void travel_to(engine::Vec3 point, float speed, float now);
  void halt();
  void face(engine::Vec3 point);
  void write_anim_state(AnimState state);
  AnimState locomotion_state(float speed) const;
  animation::Animator* animator() const;

  engine::ObjectHandle player_;
  engine::Vec3 home_;
  bool noticed_ = false;
  bool hit_reaction_ = false;
  bool walking_to_wander_point_ = false;
  bool attacking_ = false;
  float next_wander_time_ = 0.0f;  // game seconds
  float next_attack_time_ = 0.0f;  // game seconds
  float next_repath_time_ = 0.0f;  // game seconds
  float repath_phase_ = 0.0f;      // game seconds into each re-planning period this NPC takes its turn
  engine::Vec3 last_destination_;
  int written_anim_state_ = -1;
};

}  // namespace hm::fps
