/*
 * Keeps an NPC's hit points and carries out its death. Damage enters through apply_damage, which
 * alerts the brain on the same object when the player caused it and calls die once the points run
 * out. die runs the callbacks, stops the brain, lets the body fall under physics and schedules the
 * object's removal. It does not call ReportEnemyKilled itself.
 */
#include "platform/fps/npc_damage.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/npc_brain.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hm::fps {

namespace {

// Both the hook and its result may be null; ReportEnemyKilled therefore asks again if start found
// nothing.
engine::Component* look_up_level_controller() {
  auto* lookup = game_hooks().level_controller;
  return lookup != nullptr ? lookup() : nullptr;
}

}  // namespace

void NpcDamage::start() {
  if (!level_controller) level_controller = look_up_level_controller();
}

void NpcDamage::apply_damage(const float damage, const engine::Vec3 attack_direction,
                             const engine::Vec3 /*attacker_position*/,
                             const engine::ObjectHandle /*attacker*/, const bool is_player,
                             const bool /*is_explosion*/, physics::Rigidbody* hit_body,
                             const float body_force) {
  // Hits on a corpse must not run die again, and a NaN would spoil the hit points for good.
  if (is_dead() || !std::isfinite(damage)) return;
  // A negative amount would heal; damage never does.
  hit_points = std::max(hit_points - std::max(damage, 0.0f), 0.0f);
  if (is_player) {
    if (NpcBrain* thinker = brain()) thinker->notice_player();
  }
  if (is_dead()) die(hit_body, attack_direction * body_force);
}

void NpcDamage::ApplyDamage(const float damage) {
  // Damage by this route names no player, so it does not alert the brain, and a death from it gets
  // no push.
  apply_damage(damage, engine::Vec3::zero(), transform().position(), {}, false, false, nullptr, 0.0f);
}

void NpcDamage::add_death_listener(std::function<void()> listener) {
  if (listener) death_listeners_.push_back(std::move(listener));
}

void NpcDamage::ReportEnemyKilled() {
  if (!level_controller) level_controller = look_up_level_controller();
  engine::Component* controller = level_controller.get();
  if (controller == nullptr) {
    engine::Log::error("Level Controller Reference Missing.");
    return;
  }
  controller->call("EnemyKilled");
}

void NpcDamage::die(physics::Rigidbody* hit_body, const engine::Vec3 push) {
  engine::invoke_all(on_death);
  // By index: a listener may add another one.
  for (std::size_t i = 0; i < death_listeners_.size(); ++i) {
    // Copied because a listener that adds another can make the vector reallocate, which would
    // destroy the function while it runs.
    const std::function<void()> listener = death_listeners_[i];
    listener();
  }
  // Stopped before the body goes limp, so the brain no longer steers or animates it during the
  // fall.
  if (NpcBrain* thinker = brain()) thinker->stop_for_death();
  go_limp(hit_body, push);
  world().destroy(game_object(), body_removal_delay);
}

void NpcDamage::go_limp(physics::Rigidbody* hit_body, const engine::Vec3 push) {
  if (const NpcBrain* thinker = brain()) {
    if (engine::GameObject* model = thinker->animated_model()) {
      // A running animator would keep posing the bones against the physics.
      if (auto* controller = model->get_component<animation::Animator>()) controller->set_enabled(false);
    }
  }
  // The root's own collider (the walking capsule) would hold the limp parts up.
  for (physics::Collider* collider : game_object().get_components<physics::Collider>())
    collider->set_enabled(false);
  for (physics::Rigidbody* part : game_object().get_components_in_children<physics::Rigidbody>()) {
    part->SetUseGravity(true);
    part->SetKinematic(false);
  }
  // Comes after the parts stop being kinematic, since a kinematic body ignores impulses. A zero
  // attack direction gives no push.
  if (hit_body != nullptr && push.length_squared() > 0.0f)
    hit_body->add_force(push, physics::ForceMode::impulse);
}

NpcBrain* NpcDamage::brain() const {
  return game_object().get_component<NpcBrain>();
}

}  // namespace hm::fps
