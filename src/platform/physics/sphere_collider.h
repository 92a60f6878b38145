#pragma once
// A sphere around the collider's center; the object's largest scale axis scales the radius.

#include "platform/physics/collider.h"

namespace hm::physics {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
};

}  // namespace hm::physics
