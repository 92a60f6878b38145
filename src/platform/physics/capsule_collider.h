#pragma once
// A capsule around the collider's center along one local axis; `height` includes both caps.

#include "platform/physics/collider.h"

namespace hm::physics {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0: X, 1: Y, 2: Z
};

}  // namespace hm::physics
