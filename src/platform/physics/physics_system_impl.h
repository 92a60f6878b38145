#pragma once
// PhysicsSystem's private half: the physics world it steps.

#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace hm::physics {

class PhysicsSystem::Impl : public PhysicsWorld {};

}  // namespace hm::physics
