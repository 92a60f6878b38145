#pragma once
// One finger on the screen, as the device layer reports it for the current frame.

#include <cstdint>

#include "platform/engine/math.h"

namespace hm::input {

enum class TouchPhase : std::uint8_t {
  began,       // the finger touched down this frame
  moved,       // the finger moved this frame
  stationary,  // the finger is down and did not move this frame
  ended,       // the finger lifted this frame
  canceled,    // the system took the touch away this frame (a call, a gesture)
};

struct Touch {
  std::int64_t id = 0;    // stable while the finger stays down
  engine::Vec2 position;  // pixels from the bottom-left corner of the screen, +Y up
  engine::Vec2 delta;     // pixels moved since the last frame
  TouchPhase phase = TouchPhase::began;
};

}  // namespace hm::input
