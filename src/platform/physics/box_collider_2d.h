#pragma once
// A 2D box in the object's XY plane (UI-space play pieces). 2D colliders meet only each other; when
// either of two overlapping ones is a trigger, both get on_trigger_enter_2d and on_trigger_exit_2d.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hm::physics {

struct Box2DRecord;

class BoxCollider2D : public engine::Component {
 public:
  engine::Vec2 size{1.0f, 1.0f};
  engine::Vec2 offset;
  bool is_trigger = false;

  void on_enable() override;
  void on_disable() override;

 private:
  friend class PhysicsWorld;
  Box2DRecord* record_ = nullptr;  // set while the physics world tracks this box
};

}  // namespace hm::physics
