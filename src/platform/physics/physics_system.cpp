#include "platform/physics/physics_system.h"

#include "platform/engine/world.h"
#include "platform/physics/physics_system_impl.h"

namespace hm::physics {

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::current() {
  if (!engine::World::has_current()) return nullptr;
  return engine::World::current().find_system<PhysicsSystem>();
}

void PhysicsSystem::physics_step(engine::World& /*world*/, const float step_seconds) {
  impl_->step(step_seconds);
}

void PhysicsSystem::deliver_contacts(engine::World& /*world*/) {
  impl_->deliver_contacts();
}

// Components still leave the world after this (the World tears its objects down next); they are
// let go quietly, without contact callbacks into a game that is closing.
void PhysicsSystem::shutdown(engine::World& /*world*/) {
  impl_->shutdown();
}

}  // namespace hm::physics
