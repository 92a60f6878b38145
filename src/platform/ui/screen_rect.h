#pragma once
// A rectangle in screen pixels measured from the bottom-left corner of the screen, +Y up: the same
// frame as the pointer (hm::input::Input) and the camera's screen points.

#include "platform/engine/math.h"

namespace hm::ui {

struct ScreenRect {
  engine::Vec2 min;   // bottom-left corner, pixels
  engine::Vec2 size;  // width and height, pixels

  constexpr engine::Vec2 max() const { return min + size; }
  // Inside or on the left and bottom edges.
  constexpr bool contains(engine::Vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x && point.y < min.y + size.y;
  }
  constexpr bool operator==(const ScreenRect&) const = default;
};

}  // namespace hm::ui
