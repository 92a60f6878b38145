#pragma once
// A path as the straight-line corners an agent walks through. The storage is fixed so that planning
// a path every frame allocates nothing.

#include <array>
#include <cstddef>

#include "platform/engine/math.h"

namespace hm::navigation {

struct NavPath {
  static constexpr std::size_t kMaxCorners = 64;

  std::array<engine::Vec3, kMaxCorners> corners{};  // world metres; the last one is the path's end
  std::size_t corner_count = 0;
  bool partial = false;    // the destination cannot be reached; the path ends as near to it as it can
  bool truncated = false;  // the path was longer than the storage; plan again from its last corner

  bool empty() const { return corner_count == 0; }
  void clear() {
    corner_count = 0;
    partial = false;
    truncated = false;
  }
};

}  // namespace hm::navigation
