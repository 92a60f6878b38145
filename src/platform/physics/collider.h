#pragma once
// The base of the 3D collider shapes. A collider takes its object's layer, belongs to the nearest
// Rigidbody up the hierarchy (none: static), and when `is_trigger` only reports overlaps.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hm::physics {

class Rigidbody;
struct ColliderRecord;

class Collider : public engine::Component {
 public:
  bool is_trigger = false;
  engine::Vec3 center;  // offset of the shape in the object's local space

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  // The body this collider moves with, or null for a static collider.
  Rigidbody* attached_rigidbody() const;
  // World-space box around the shape as the physics world last placed it.
  engine::Vec3 bounds_min() const;
  engine::Vec3 bounds_max() const;

 private:
  friend class PhysicsWorld;
  ColliderRecord* record_ = nullptr;  // set while the physics world holds this collider
};

}  // namespace hm::physics
