#pragma once
// What a contact callback learns about the other party: its collider, the rigid body it belongs to
// (empty for a static collider), its object, and for collisions the contact point, normal and the
// relative velocity in units per second.

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::engine {

struct Contact {
  Handle<Component> collider;
  Handle<Component> body;
  ObjectHandle object;
  Vec3 point;
  Vec3 normal;
  Vec3 relative_velocity;
};

}  // namespace hm::engine
