#pragma once
// Turns its object by a random whole-degree angle about the chosen local axes each time it is
// enabled, and again every `period` seconds of game time while its object stays active.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/sequence.h"

namespace hm::game {

class FPSRandomRotateAngle : public engine::Component {
 public:
  bool RotateX = false;
  bool RotateY = false;
  bool RotateZ = true;
  float period = 0.0f;  // seconds of game time between turns; 0 or less: every frame

  void on_enable() override;

 private:
  // Each chosen axis gets 0 to 359 degrees, the others 0.
  engine::Vec3 random_angles() const;
  void turn();
  engine::Sequence KeepTurning();
};

}  // namespace hm::game
