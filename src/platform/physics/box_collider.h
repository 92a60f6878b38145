#pragma once
// A box centred on the collider's center, aligned with its object.

#include "platform/physics/collider.h"

namespace hm::physics {

class BoxCollider : public Collider {
 public:
  engine::Vec3 size{1.0f, 1.0f, 1.0f};  // edge lengths in local units, scaled by the object
};

}  // namespace hm::physics
