#pragma once
// A point on a navigation mesh together with the polygon that holds it.

#include <cstdint>

#include "platform/engine/math.h"

namespace hm::navigation {

using NavPolyRef = std::uint32_t;  // Detour's polygon reference (32-bit build of the library)

struct NavPoint {
  engine::Vec3 position;   // world metres
  NavPolyRef polygon = 0;  // 0: none
  int area = 0;
};

}  // namespace hm::navigation
