#pragma once
// An object the player drags over the ground with the pointer, seen from a camera looking down. While
// dragged it hovers at the height it had when grabbed, moves toward the point under the pointer at
// most moveLimit a physics step, and only creeps while pressed against more objects than it normally
// rests on. Letting go gives back its gravity and rotation settings.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::physics {
class Rigidbody;
}
namespace hm::render {
class Camera;
}

namespace hm::game {

class Dragable : public engine::Component {
 public:
  int normalCollisionCount = 1;       // contacts of an object resting on the ground
  float moveLimit = 0.5f;             // units per physics step, dragging freely
  float collisionMoveFactor = 0.01f;  // units per physics step, pressed against something
  float addHeightWhenClicked = 0.0f;  // units lifted along its up axis when grabbed
  bool freezeRotationOnDrag = true;
  engine::Handle<render::Camera> cam;              // the main camera when not configured
  engine::Handle<physics::Rigidbody> myRigidbody;  // the own object's
  engine::ObjectHandle myTransform;                // the own object
  bool canMove = false;
  float yPos = 0.0f;
  bool gravitySetting = false;
  bool freezeRotationSetting = false;
  float sqrMoveLimit = 0.0f;
  int collisionCount = 0;
  engine::ObjectHandle camTransform;

  void start() override;
  void update() override;
  void fixed_update() override;
  void on_collision_enter(const engine::Contact& other) override;
  void on_collision_exit(const engine::Contact& other) override;

  // The pointer pressed on, and released from, the object's collider.
  void OnMouseDown();
  void OnMouseUp();

 private:
  bool pointer_is_on_me() const;

  bool ready_ = false;  // set up with a camera; without one it cannot be dragged
};

}  // namespace hm::game
