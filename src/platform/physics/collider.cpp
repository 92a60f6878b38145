/*
 * Enters a collider into the current physics world while it is enabled and answers questions from
 * the record that world keeps for it. Without a world the lifecycle calls do nothing; without a
 * placed shape the bounds shrink to the object's position.
 */
#include "platform/physics/collider.h"

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hm::physics {
namespace {

// The box Bullet keeps around the collider's shape; false before the world has placed it.
bool placed_box(const ColliderRecord* record, btVector3& min, btVector3& max) {
  if (record == nullptr || !record->shape) return false;
  // A collider with a collision object of its own is already posed in world space; one in a body
  // is a child of the compound, so its local pose is applied under the body's.
  if (record->object) {
    record->shape->getAabb(record->object->getWorldTransform(), min, max);
    return true;
  }
  if (record->body == nullptr || record->child_index < 0) return false;
  const btTransform pose = record->body->body->getWorldTransform() *
                           record->body->compound->getChildTransform(record->child_index);
  record->shape->getAabb(pose, min, max);
  return true;
}

}  // namespace

void Collider::on_enable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->add_collider(*this);
}

void Collider::on_disable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->remove_collider(*this);
}

void Collider::on_destroy() {
  // Disabling only removes the collider; destroying it also has the world forget its slot.
  if (PhysicsWorld* world = PhysicsWorld::current()) {
    world->remove_collider(*this);
    world->forget(slot());
  }
}

Rigidbody* Collider::attached_rigidbody() const {
  return record_ != nullptr && record_->body != nullptr ? record_->body->rigidbody : nullptr;
}

engine::Vec3 Collider::bounds_min() const {
  btVector3 min;
  btVector3 max;
  return placed_box(record_, min, max) ? to_vec3(min) : transform().position();
}

engine::Vec3 Collider::bounds_max() const {
  btVector3 min;
  btVector3 max;
  return placed_box(record_, min, max) ? to_vec3(max) : transform().position();
}

}  // namespace hm::physics
