#pragma once
// Turns fingers on the screen into the touch binding sources: a finger that lands on the left half
// of the screen is a virtual stick (its offset from where it landed, over the stick radius); a
// finger on the right half swipes the view (its motion in pixels); a right-half finger that lifts
// soon and near where it landed is a tap.

#include <array>
#include <cstdint>

#include "platform/engine/math.h"
#include "platform/input/device_state.h"

namespace hm::input {

struct TouchSettings {
  float stick_radius_fraction = 0.1f;     // stick radius as a fraction of the screen height
  float tap_max_seconds = 0.3f;           // real time from landing to lifting
  float tap_max_travel_fraction = 0.02f;  // furthest a tap may wander, fraction of screen height
};

class TouchControls {
 public:
  explicit TouchControls(TouchSettings settings = {}) : settings_(settings) {}

  // Reads this frame's touches; `now_seconds` is the real time of the frame.
  void update(const DeviceState& devices, double now_seconds);

  engine::Vec2 stick() const { return stick_; }  // each component in [-1, 1], length at most 1
  engine::Vec2 swipe() const { return swipe_; }  // pixels this frame
  bool tapped() const { return tapped_; }        // a tap ended this frame

 private:
  enum class Role : std::uint8_t { stick, swipe };
  struct Finger {
    std::int64_t id = 0;
    Role role = Role::swipe;
    engine::Vec2 origin;  // pixels, where it landed
    double landed_seconds = 0.0;
    float furthest = 0.0f;  // pixels from the origin
  };
  Finger* find(std::int64_t id);

  TouchSettings settings_;
  std::array<Finger, DeviceState::kMaxTouches> fingers_{};
  std::size_t finger_count_ = 0;
  engine::Vec2 stick_;
  engine::Vec2 swipe_;
  bool tapped_ = false;
};

}  // namespace hm::input
