#pragma once
// Animated offsets that the camera rig and the iron-sight handling read: where the camera and the
// weapon sit and how they are turned, as 3-vectors (units and degrees).

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hm::game {

class CamAndWeapAnims : public engine::Component {
 public:
  engine::Vec3 camPosAnim;
  engine::Vec3 camAngleAnim;
  engine::Vec3 weapPosAnim;
  engine::Vec3 weapAngleAnim;
};

}  // namespace hm::game
