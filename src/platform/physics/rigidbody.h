#pragma once
// A simulated body. Its colliders are those on its object and on children that have no rigid body of
// their own; a collider with no body up its hierarchy is static. Kinematic bodies are moved by their
// transform (or move_position) and push dynamic ones without being pushed.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/force_mode.h"

namespace hm::physics {

struct BodyRecord;

class Rigidbody : public engine::Component {
 public:
  float mass = 1.0f;           // kilograms; kept above 0
  float drag = 0.0f;           // linear damping per second
  float angular_drag = 0.05f;  // angular damping per second
  bool use_gravity = true;
  bool is_kinematic = false;
  bool freeze_rotation = false;  // the simulation never turns it (forces and contacts still move it)

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  engine::Vec3 velocity() const;
  void set_velocity(engine::Vec3 velocity);
  engine::Vec3 angular_velocity() const;  // radians per second, world axes
  void set_angular_velocity(engine::Vec3 velocity);

  void add_force(engine::Vec3 force, ForceMode mode = ForceMode::force);
  void add_torque(engine::Vec3 torque, ForceMode mode = ForceMode::force);
  // A push away from `position` that falls off linearly with distance to nothing at `radius`; the
  // direction is taken as if the centre lay `upwards_modifier` units lower. Beyond the radius: none.
  void add_explosion_force(float force, engine::Vec3 position, float radius, float upwards_modifier = 0.0f,
                           ForceMode mode = ForceMode::force);
  // Kinematic bodies: moves to `position` during the next physics step (dynamic ones are placed).
  void move_position(engine::Vec3 position);

  bool is_sleeping() const;
  void wake_up();

  // Operations for scene bindings.
  void SetKinematic(bool kinematic);
  void SetUseGravity(bool gravity);

 private:
  friend class PhysicsWorld;
  BodyRecord* record_ = nullptr;  // set while the physics world simulates this body
};

}  // namespace hm::physics
