#pragma once
// Drags any physics object near this one with the pointer: while the button is held, the object under
// the pointer (when within reach of this object) turns kinematic and is held catchingDistance in
// front of the main camera, under the pointer. Letting go hands it back to the simulation.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class DragRigidbodyPlain : public engine::Component {
 public:
  float catchingDistance = 3.0f;  // units: reach from this object, and the hold in front of the camera
  bool isDragging = false;
  engine::ObjectHandle draggingObject;  // the last object grabbed

  void update() override;
};

}  // namespace hm::game
