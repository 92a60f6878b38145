#pragma once
// A half-line in world space, as cast from a camera through a screen point.

#include "platform/engine/math.h"

namespace hm::render {

struct Ray {
  engine::Vec3 origin;                               // world position, units
  engine::Vec3 direction = engine::Vec3::forward();  // unit length
  // The point `distance` units along the ray.
  engine::Vec3 point_at(const float distance) const { return origin + direction * distance; }
};

}  // namespace hm::render
