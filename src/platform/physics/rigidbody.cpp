/*
 * Carries a component's calls over to its Bullet body. The enable, disable and destroy hooks add
 * it to or remove it from the current PhysicsWorld, and record_ links the two in between; without
 * a record, the getters return zero or false and forces are dropped. Velocity setters and forces
 * go through simulated(), which refreshes the body first and refuses kinematic ones, and then wake
 * the body. A kinematic body moves through move_position instead, which leaves a target in the
 * record.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"

namespace hm::physics {
namespace {

// The Bullet body with the component's current fields applied, or null when it is not simulated now.
btRigidBody* simulated(const Rigidbody& rigidbody, BodyRecord* record) {
  if (record == nullptr || rigidbody.is_kinematic) return nullptr;
  record->owner->refresh_body(*record);
  return record->body.get();
}

}  // namespace

void Rigidbody::on_enable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->add_body(*this);
}

void Rigidbody::on_disable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->remove_body(*this);
}

void Rigidbody::on_destroy() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->remove_body(*this);
}

engine::Vec3 Rigidbody::velocity() const {
  return record_ != nullptr ? to_vec3(record_->body->getLinearVelocity()) : engine::Vec3{};
}

void Rigidbody::set_velocity(const engine::Vec3 velocity) {
  btRigidBody* body = simulated(*this, record_);
  // A NaN or infinite component would carry into the body's pose at the next step, so the whole
  // call is dropped.
  if (body == nullptr || !finite(velocity)) return;
  body->setLinearVelocity(to_bt(velocity));
  // Bullet does not integrate a sleeping body, so without this the new velocity would not move it.
  body->activate(true);
}

engine::Vec3 Rigidbody::angular_velocity() const {
  return record_ != nullptr ? to_vec3(record_->body->getAngularVelocity()) : engine::Vec3{};
}

void Rigidbody::set_angular_velocity(const engine::Vec3 velocity) {
  btRigidBody* body = simulated(*this, record_);
  if (body == nullptr || freeze_rotation || !finite(velocity)) return;
  body->setAngularVelocity(to_bt(velocity));
  body->activate(true);
}

void Rigidbody::add_force(const engine::Vec3 force, const ForceMode mode) {
  btRigidBody* simulated_body = simulated(*this, record_);
  if (simulated_body == nullptr || !finite(force)) return;
  btRigidBody& body = *simulated_body;
  const btVector3 f = to_bt(force);
  switch (mode) {
    case ForceMode::force:
      body.applyCentralForce(f);
      break;
    case ForceMode::acceleration:
      // Bullet multiplies a force by the inverse mass, so this division cancels it: at mass 2
      // (inverse 0.5), an acceleration of 3 becomes a force of 6.
      body.applyCentralForce(f / body.getInvMass());
      break;
    case ForceMode::impulse:
      // An impulse changes the velocity at once, by f times the inverse mass, while the forces
      // above wait for the step.
      body.applyCentralImpulse(f);
      break;
    case ForceMode::velocity_change:
      body.setLinearVelocity(body.getLinearVelocity() + f);
      break;
  }
  body.activate(true);
}

void Rigidbody::add_torque(const engine::Vec3 torque, const ForceMode mode) {
  btRigidBody* simulated_body = simulated(*this, record_);
  if (simulated_body == nullptr || freeze_rotation || !finite(torque)) return;
  btRigidBody& body = *simulated_body;
  const btVector3 t = to_bt(torque);
  switch (mode) {
    case ForceMode::force:
      body.applyTorque(t);
      break;
    case ForceMode::acceleration:
      // Adds to the spin directly, so the body's inertia plays no part: with t at 10 and
      // damping_step at 0.02, each call adds 0.2 radians per second.
      body.setAngularVelocity(body.getAngularVelocity() + t * record_->damping_step);
      break;
    case ForceMode::impulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::velocity_change:
      body.setAngularVelocity(body.getAngularVelocity() + t);
      break;
  }
  body.activate(true);
}

void Rigidbody::add_explosion_force(const float force, const engine::Vec3 position, const float radius,
                                    const float upwards_modifier, const ForceMode mode) {
  if (simulated(*this, record_) == nullptr || !std::isfinite(force) || !finite(position) ||
      !std::isfinite(radius) || !std::isfinite(upwards_modifier) || radius <= 0.0f) {
    return;
  }
  const engine::Vec3 center = PhysicsWorld::center_of_mass(*record_);
  const float distance = engine::distance(center, position);
  if (distance >= radius) return;
  // Only the direction uses the lowered origin; the falloff keeps the real distance. With up as
  // +Y, a blast at the origin, modifier 3 and a centre at (4, 0, 0) push along (0.8, 0.6, 0);
  // force 100 and radius 10 give 100 * (1 - 4/10) = 60.
  const engine::Vec3 apparent_origin = position - engine::Vec3::up() * upwards_modifier;
  engine::Vec3 direction = (center - apparent_origin).normalized();
  if (direction == engine::Vec3{}) direction = engine::Vec3::up();
  add_force(direction * (force * (1.0f - distance / radius)), mode);
}

void Rigidbody::move_position(const engine::Vec3 position) {
  if (!finite(position)) return;
  if (is_kinematic && record_ != nullptr) {
    // There is one slot, so a second call before the target is consumed replaces the first.
    record_->pending_move = position;
    record_->has_pending_move = true;
    return;
  }
  transform().set_position(position);
}

bool Rigidbody::is_sleeping() const {
  // A body that merely wants to sleep has another activation state and still counts as awake.
  return record_ != nullptr && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wake_up() {
  if (record_ != nullptr && !is_kinematic) record_->body->activate(true);
}

void Rigidbody::SetKinematic(const bool kinematic) {
  // Only the field changes here; simulated() reads it on each call, so forces are refused from the
  // next one on.
  is_kinematic = kinematic;
}

void Rigidbody::SetUseGravity(const bool gravity) {
  use_gravity = gravity;
}

}  // namespace hm::physics
