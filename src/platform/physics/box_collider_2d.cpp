/*
 * Hands a 2D box to the current physics world while enabled; with no world, both calls do nothing.
 */
#include "platform/physics/box_collider_2d.h"

#include "platform/physics/physics_world.h"

namespace hm::physics {

void BoxCollider2D::on_enable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->add_box_2d(*this);
}

void BoxCollider2D::on_disable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->remove_box_2d(*this);
}

}  // namespace hm::physics
