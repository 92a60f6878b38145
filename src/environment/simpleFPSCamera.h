#pragma once
// A desktop testing aid on a camera whose parent is the body to steer: the mouse turns the body and
// tilts the camera within limits, the move axes walk the body a fixed step per frame, and the shift
// keys slow time (left) and restore it (right).

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hm::game {

class simpleFPSCamera : public engine::Component {
 public:
  engine::Vec2 sensitivity{1.0f, 1.0f};  // degrees per unit of the "Mouse X" and "Mouse Y" axes
  engine::Vec2 speed{1.0f, 1.0f};        // tenths of a unit per frame at full "Horizontal" and "Vertical"
  float minimumY = 60.0f;                // degrees the camera may tilt down
  float maximumY = 60.0f;                // degrees the camera may tilt up
  float rotationY = 0.0f;                // the camera's pitch, degrees, kept from frame to frame
  float rotationX = 0.0f;                // the body's yaw, degrees, read from the body every frame

  void update() override;
};

}  // namespace hm::game
