/*
 * Runs an NPC as a per-frame choice between attacking, chasing and resting or wandering. update
 * picks the branch from the distance to the player and the noticed_ flag; chase and rest_or_wander
 * move through travel_to, while attack and halt stop the agent. Pace goes through set_speed and
 * animation through write_anim_state, which passes on changes only, so the branches can repeat
 * their requests each frame. The hit-reaction flag suspends all of this until it is cleared, and
 * stop_for_death ends it by disabling the component.
 */
#include "platform/fps/npc_brain.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hit_receiver.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics.h"

namespace hm::fps {

namespace {

constexpr float kMinReactionSpeed = 0.1f;   // units per second
constexpr float kRepathSeconds = 0.25f;     // a chase re-plans its path at most this often
constexpr float kArrivalDistance = 0.3f;    // units: a wander walk ends this close to its point
constexpr float kWanderSampleReach = 2.0f;  // units: how far a wander point may lie off the mesh
constexpr float kWindUpSeconds = 0.4f;      // the first blow after arriving waits this long
constexpr float kEyeHeight = 1.5f;          // units above the NPC's feet
constexpr float kTargetHeight = 1.0f;       // units above the target's feet
constexpr char kAnimState[] = "AnimState";

}  // namespace

void NpcBrain::start() {
  home_ = transform().position();
  next_wander_time_ = world().clock().time() + idle_seconds;
  find_player();
  repath_phase_ = navigation::NavigationSystem::current().stagger_phase() * kRepathSeconds;
  // The brain owns the agent's pace from here on: at rest until it has somewhere to go.
  set_speed(0.0f);
}

void NpcBrain::update() {
  if (hit_reaction_) return;  // the body part's reaction animation plays; no travel, no attacks
  const float now = world().clock().time();
  // The lookup repeats while there is no player, so one that appears after start is still found.
  if (!player_) find_player();
  engine::GameObject* target = player_.get();
  if (const PlayerVitals* vitals = target != nullptr ? target->get_component<PlayerVitals>() : nullptr;
      vitals != nullptr && vitals->is_dead()) {
    target = nullptr;  // nothing left to chase: back to idling and wandering
    noticed_ = false;
  }
  if (target != nullptr) {
    const float to_player = engine::distance(transform().position(), target->transform().position());
    if (!noticed_ && to_player <= sight_range) noticed_ = true;
    // The two ranges keep the chase from flickering: with 18 and 36, a player at 25 units is still
    // chased but not newly noticed. A notice_player call from beyond 36 is dropped here.
    if (noticed_ && to_player > give_up_range) noticed_ = false;
    if (noticed_) {
      // Otherwise, once the chase ends, rest_or_wander would take the leftover chase path for its
      // own walk and follow it to the end.
      walking_to_wander_point_ = false;
      const float reach = ranged_attack ? ranged_range : attack_range;
      if (to_player <= reach) {
        attack(*target, now);
      } else {
        chase(target->transform().position(), now);
      }
      return;
    }
  }
  rest_or_wander(now);
}

void NpcBrain::set_speed(const float speed) {
  // A refused speed leaves current_speed untouched as well. A speed of 0.1 or more is applied
  // during a reaction, but without writing the animation.
  if (hit_reaction_ && speed < kMinReactionSpeed) return;
  current_speed = speed;
  if (navigation::NavMeshAgent* walker = agent()) walker->speed = speed;
  if (!hit_reaction_) write_anim_state(locomotion_state(speed));
}

void NpcBrain::set_hit_reaction(const bool reacting) {
  hit_reaction_ = reacting;
  // The reaction writes its own "AnimState"; the next state the brain writes must reach the animator.
  written_anim_state_ = -1;
}

void NpcBrain::stop_for_death() {
  // Makes is_chasing false for a dead NPC.
  noticed_ = false;
  attacking_ = false;
  if (navigation::NavMeshAgent* walker = agent()) {
    walker->set_is_stopped(true);
    walker->set_enabled(false);
  }
  set_enabled(false);
}

navigation::NavMeshAgent* NpcBrain::agent() const {
  return game_object().get_component<navigation::NavMeshAgent>();
}

WeaponInventory* NpcBrain::player_inventory() const {
  engine::GameObject* target = player_.get();
  return target != nullptr ? target->get_component_in_children<WeaponInventory>(true) : nullptr;
}

void NpcBrain::find_player() {
  player_ = world().find_with_tag("Player");
}

void NpcBrain::rest_or_wander(const float now) {
  attacking_ = false;
  navigation::NavMeshAgent* walker = agent();
  if (walking_to_wander_point_) {
    const bool arrived =
        walker == nullptr || !walker->has_path() || walker->remaining_distance() <= kArrivalDistance;
    if (!arrived) return;
    walking_to_wander_point_ = false;
    // The rest is counted from arrival, not from the moment the walk began.
    next_wander_time_ = now + idle_seconds;
  }
  if (wander_radius <= 0.0f || now < next_wander_time_ || walker == nullptr) {
    halt();
    return;
  }
  // Points are drawn around home_, not the current position, so repeated walks do not drift away.
  // The circle's y becomes world z.
  const engine::Vec2 offset = world().random().inside_unit_circle() * wander_radius;
  engine::Vec3 point = home_ + engine::Vec3{offset.x, 0.0f, offset.y};
  if (auto on_mesh = navigation::NavigationSystem::current().sample_position(point, kWanderSampleReach)) {
    point = on_mesh->position;
  }
  // Lets travel_to set the destination in this very frame. If it waited for its turn, the next
  // update could find no path, take that for arrival and start another rest.
  next_repath_time_ = now;
  travel_to(point, walk_speed, now);
  walking_to_wander_point_ = true;
}

void NpcBrain::chase(const engine::Vec3 target, const float now) {
  attacking_ = false;
  travel_to(target, run_speed, now);
}

void NpcBrain::attack(engine::GameObject& target, const float now) {
  if (!attacking_) {
    attacking_ = true;
    // Taking the later time stops a player from shortening the interval by stepping out and back.
    // After a blow at 10.0 with interval 1.5, a return at 10.5 still waits until 11.5; a return at
    // 12.0 waits until 12.4.
    next_attack_time_ = std::max(next_attack_time_, now + kWindUpSeconds);
  }
  if (navigation::NavMeshAgent* walker = agent(); walker != nullptr && !walker->is_stopped()) {
    walker->set_is_stopped(true);
  }
  face(target.transform().position());
  write_anim_state(AnimState::attack);
  if (now < next_attack_time_) return;
  // The interval is spent even when the ranged ray then strikes a wall.
  next_attack_time_ = now + attack_interval;
  if (ranged_attack) {
    strike_with_ray(target);
  } else {
    world().send_message(target, "ApplyDamage", attack_damage);
  }
}

void NpcBrain::strike_with_ray(engine::GameObject& target) {
  const engine::GameObject* origin_object = muzzle.get();
  const engine::Vec3 origin = origin_object != nullptr
                                  ? origin_object->transform().position()
                                  : transform().position() + engine::Vec3::up() * kEyeHeight;
  const engine::Vec3 aim = target.transform().position() + engine::Vec3::up() * kTargetHeight;
  const float to_aim = engine::distance(origin, aim);
  physics::RaycastHit hit;
  // Whatever the ray meets first decides the shot: a body part in the way takes the damage, a
  // collider of the player's passes it to the player, and anything else blocks it.
  if (physics::Physics::raycast(origin, aim - origin, hit, std::min(to_aim, ranged_range)) &&
      hit.object != nullptr) {
    if (HitReceiver* part = find_hit_receiver(*hit.object)) {
      part->receive_hit({attack_damage, engine::Vec3::zero(), transform().position(), game_object().handle(),
                         false, false});
    } else if (hit.object == &target || hit.object->transform().is_child_of(target)) {
      world().send_message(target, "ApplyDamage", attack_damage);
    }
    return;
  }
  // Rays do not meet the player's character controller: a clear line to the player is a hit.
  if (to_aim <= ranged_range) world().send_message(target, "ApplyDamage", attack_damage);
}

void NpcBrain::travel_to(const engine::Vec3 point, const float speed, const float now) {
  if (current_speed != speed) set_speed(speed);
  // An attack leaves current_speed as it was, so set_speed may be skipped when the chase resumes;
  // this line turns the attack animation back into running.
  write_anim_state(locomotion_state(speed));
  navigation::NavMeshAgent* walker = agent();
  if (walker == nullptr || !walker->is_active_and_enabled()) return;
  if (walker->is_stopped()) walker->set_is_stopped(false);
  // With a phase of 0.1, a plan made at 1.0 sets the next turn to 1.1, and one made at 1.2 sets it
  // to 1.35. Until then the agent keeps its earlier destination.
  if (now < next_repath_time_) return;
  // The next turn on this NPC's own beat: a crowd that set out together keeps re-planning in
  // different frames.
  next_repath_time_ =
      repath_phase_ + (std::floor((now - repath_phase_) / kRepathSeconds) + 1.0f) * kRepathSeconds;
  walker->set_destination(point);
}

void NpcBrain::halt() {
  if (current_speed != 0.0f) set_speed(0.0f);
  // Needed when the pace is already 0, for example after a hit reaction or an attack by an NPC
  // whose run speed is 0.
  write_anim_state(AnimState::idle);
  if (navigation::NavMeshAgent* walker = agent(); walker != nullptr && !walker->is_stopped()) {
    walker->set_is_stopped(true);
  }
}

void NpcBrain::face(const engine::Vec3 point) {
  engine::Vec3 flat = point - transform().position();
  flat.y = 0.0f;
  // Within 0.01 units horizontally there is no usable direction, so the rotation stays.
  if (flat.length_squared() < 1e-4f) return;
  transform().set_rotation(engine::Quat::look_rotation(flat));
}

NpcBrain::AnimState NpcBrain::locomotion_state(const float speed) const {
  if (speed < kMinReactionSpeed) return AnimState::idle;
  // With the default paces, 1.2 walks and 3.5 runs. A chase at or below walk_speed shows the walk.
  return speed <= walk_speed ? AnimState::walk : AnimState::run;
}

void NpcBrain::write_anim_state(const AnimState state) {
  const int value = static_cast<int>(state);
  // The remembered value starts at -1, which matches no state, so the first write gets through.
  if (written_anim_state_ == value) return;
  written_anim_state_ = value;
  if (animation::Animator* controller = animator()) controller->set_integer(kAnimState, value);
}

animation::Animator* NpcBrain::animator() const {
  const engine::GameObject* body = model.get();
  return body != nullptr ? body->get_component<animation::Animator>() : nullptr;
}

}  // namespace hm::fps
