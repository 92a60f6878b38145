#pragma once
// What a ray cast found.

#include "platform/engine/math.h"

namespace hm::engine {
class GameObject;
}

namespace hm::physics {

class Collider;
class Rigidbody;

struct RaycastHit {
  engine::Vec3 point;
  engine::Vec3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;    // valid until the end of the calling callback
  Rigidbody* rigidbody = nullptr;  // null for a static collider
  engine::GameObject* object = nullptr;
};

}  // namespace hm::physics
