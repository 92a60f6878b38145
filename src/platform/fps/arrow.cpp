/*
 * Moves a shot arrow along its path and settles what it does to whatever it meets. launch() sets
 * the velocity and the flying flag, and update() then steps the flight until strike() ends it or
 * the lifetime runs out. A stuck arrow is a kinematic child of the struck object until fall()
 * frees it. The flying flag gates the stepping, so an arrow that was not launched stays where it
 * is.
 */
#include "platform/fps/arrow.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hit_effects.h"
#include "platform/fps/hit_receiver.h"
#include "platform/fps/npc_damage.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace hm::fps {

namespace {

constexpr float kNpcBodyForce = 2.75f;  // push of a killed NPC's part when no body part takes the hit

}  // namespace

// Gravity changes the velocity before the move. The ray is as long as that move: at 50 units per
// second and a 0.02 s frame, both are 1 unit. A frame with no game time leaves the arrow
// untouched.
void Arrow::update() {
  if (!flying_) return;
  const float seconds = world().clock().delta_time();
  if (seconds <= 0.0f) return;
  flight_time_ += seconds;
  if (flight_time_ > lifetime) {
    flying_ = false;
    world().destroy(game_object());
    return;
  }
  velocity_ += physics::Physics::gravity() * seconds;
  const engine::Vec3 from = transform().position();
  const engine::Vec3 motion = velocity_ * seconds;
  physics::RaycastHit hit;
  if (physics::Physics::raycast(from, motion, hit, motion.length()) && hit.object != nullptr) {
    strike(hit);
    return;
  }
  transform().set_position_and_rotation(from + motion, engine::Quat::look_rotation(velocity_));
}

void Arrow::launch(const engine::Vec3 velocity) {
  velocity_ = velocity;
  flight_time_ = 0.0f;
  // A zero velocity has no direction to look along, so such an arrow neither flies nor turns.
  flying_ = velocity.length_squared() > 0.0f;
  falling_ = false;
  if (flying_) transform().set_rotation(engine::Quat::look_rotation(velocity));
}

void Arrow::fall() {
  flying_ = false;
  falling_ = true;
  transform().set_parent(nullptr, true);
  // Undoes the kinematic state that strike() set, or the arrow would hang in the air.
  if (auto* body = game_object().get_component<physics::Rigidbody>()) body->SetKinematic(false);
  if (auto* box = game_object().get_component<physics::BoxCollider>()) {
    // Colliders read their settings when enabled.
    box->is_trigger = false;
    box->set_enabled(false);
    box->set_enabled(true);
  }
  game_object().set_tag("Usable");
}

void Arrow::strike(const physics::RaycastHit& hit) {
  engine::GameObject& struck = *hit.object;
  const engine::Vec3 point = hit.point;
  flying_ = false;
  transform().set_position(point);
  show_hit_effects(hit);
  const engine::Vec3 direction = velocity_.normalized();
  const render::Camera* camera = render::Camera::main();
  // Without a main camera, a point one unit back along the path stands in for the shooter.
  const engine::Vec3 shooter = camera != nullptr ? camera->transform().position() : point - direction;
  const float total = damage + draw_damage;
  bool landed = false;
  // A receiver on a dead NPC still takes this branch, so the hit neither falls through to
  // NpcDamage nor counts as landed.
  if (HitReceiver* part = find_hit_receiver(struck)) {
    if (part->belongs_to_living_npc()) {
      part->receive_hit({total, direction, shooter, game_object().handle(), true, false});
      landed = true;
    }
  } else if (NpcDamage* npc = struck.get_component_in_parent<NpcDamage>();
             npc != nullptr && !npc->is_dead()) {
    npc->apply_damage(total, direction, shooter, game_object().handle(), true, false,
                      struck.get_component<physics::Rigidbody>(), kNpcBodyForce);
    landed = true;
  }
  if (landed) {
    if (WeaponInventory* inventory = WeaponPickup::player_inventory()) inventory->mark_hit();
  }
  if (auto* body = game_object().get_component<physics::Rigidbody>()) body->SetKinematic(true);
  // The struck object may be on its way out (a blast, a removed body); the arrow then stays loose.
  if (!struck.is_being_destroyed()) transform().set_parent(&struck, true);
}

}  // namespace hm::fps
