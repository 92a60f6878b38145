#pragma once
// The physics module's part of the frame loop: it keeps a Bullet world in step with the enabled
// bodies and colliders, steps it at the fixed step, and delivers contact callbacks after each step.

#include <memory>

#include "platform/engine/world_system.h"

namespace hm::physics {

class PhysicsSystem : public engine::WorldSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The current world's physics system, or null when it has none.
  static PhysicsSystem* current();

  void physics_step(engine::World& world, float step_seconds) override;
  void deliver_contacts(engine::World& world) override;
  void shutdown(engine::World& world) override;

  class Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace hm::physics
