/*
 * Forwards each static call to the current PhysicsWorld, looked up afresh every time; without one,
 * the setters do nothing and are not remembered for a later world.
 */
#include "platform/physics/physics.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace hm::physics {
namespace {

constexpr engine::Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

}  // namespace

bool Physics::raycast(const engine::Vec3 origin, const engine::Vec3 direction, RaycastHit& hit,
                      const float max_distance, const LayerMask mask, const TriggerQuery triggers) {
  PhysicsWorld* world = PhysicsWorld::current();
  // Without a world, `hit` is left as the caller passed it.
  return world != nullptr && world->raycast(origin, direction, hit, max_distance, mask, triggers);
}

void Physics::overlap_sphere(const engine::Vec3 center, const float radius, std::vector<Collider*>& out,
                             const LayerMask mask) {
  // Cleared before the world is looked up, so a missing world gives an empty list and not the
  // results of an earlier query.
  out.clear();
  if (PhysicsWorld* world = PhysicsWorld::current()) world->overlap_sphere(center, radius, out, mask);
}

void Physics::ignore_collision(Collider& a, Collider& b, const bool ignore) {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->ignore_collision(a, b, ignore);
}

engine::Vec3 Physics::gravity() {
  const PhysicsWorld* world = PhysicsWorld::current();
  return world != nullptr ? world->gravity() : kDefaultGravity;
}

void Physics::set_gravity(const engine::Vec3 gravity) {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->set_gravity(gravity);
}

}  // namespace hm::physics
