#pragma once
// The result of sampling a navigation mesh near a point.

#include "platform/engine/math.h"

namespace hm::navigation {

struct NavMeshHit {
  engine::Vec3 position;  // the nearest point on the mesh, world metres
  float distance = 0.0f;  // from the sampled point to `position`, metres
  int area = 0;           // the area of the polygon that holds `position`
};

}  // namespace hm::navigation
