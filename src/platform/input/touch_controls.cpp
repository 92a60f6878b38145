/*
 * Turns the frame's touches into a virtual stick, a swipe motion and a tap. update() runs once per
 * poll, after the source has filled the DeviceState, and carries each finger's origin, landing
 * time and role over from the previous frame.
 */
#include "platform/input/touch_controls.h"

#include <algorithm>

namespace hm::input {

TouchControls::Finger* TouchControls::find(std::int64_t id) {
  for (std::size_t i = 0; i < finger_count_; ++i) {
    if (fingers_[i].id == id) return &fingers_[i];
  }
  return nullptr;
}

void TouchControls::update(const DeviceState& devices, double now_seconds) {
  const float screen_height = devices.screen_size().y;
  // At least one pixel, so the division below is defined even for a zero-height screen.
  const float stick_radius = std::max(1.0f, settings_.stick_radius_fraction * screen_height);
  const float tap_travel = settings_.tap_max_travel_fraction * screen_height;

  std::array<Finger, DeviceState::kMaxTouches> still_down{};
  std::size_t still_down_count = 0;
  bool stick_found = false;
  stick_ = {};
  swipe_ = {};
  tapped_ = false;

  for (std::size_t i = 0; i < devices.touch_count(); ++i) {
    const Touch& touch = devices.touch(i);
    Finger finger;
    if (const Finger* known = find(touch.id)) {
      finger = *known;
    } else {
      // Seen for the first time: it landed where it is now, less this frame's motion.
      finger.id = touch.id;
      finger.origin = touch.position - touch.delta;
      finger.landed_seconds = now_seconds;
      // Decided once, at landing: on a screen 1280 pixels wide, x 639 is the stick and 640 a
      // swipe, wherever the finger goes later.
      finger.role = finger.origin.x < devices.screen_size().x * 0.5f ? Role::stick : Role::swipe;
    }
    // Keeps the maximum, so a finger that wanders too far and returns isn't a tap.
    finger.furthest = std::max(finger.furthest, (touch.position - finger.origin).length());
    const bool lifted = touch.phase == TouchPhase::ended || touch.phase == TouchPhase::canceled;

    if (finger.role == Role::swipe) {
      swipe_ = swipe_ + touch.delta;
      if (touch.phase == TouchPhase::ended &&
          now_seconds - finger.landed_seconds <= static_cast<double>(settings_.tap_max_seconds) &&
          finger.furthest <= tap_travel) {
        tapped_ = true;
      }
    } else if (!lifted && !stick_found) {
      stick_found = true;
      engine::Vec2 offset = (touch.position - finger.origin) * (1.0f / stick_radius);
      const float length = offset.length();
      // Limits the stick to the unit circle: (3, 4) has length 5 and becomes (0.6, 0.8).
      if (length > 1.0f) offset = offset * (1.0f / length);
      stick_ = offset;
    }
    if (!lifted) still_down[still_down_count++] = finger;
  }
  // Replacing the list forgets lifted fingers, so a reused id starts afresh.
  fingers_ = still_down;
  finger_count_ = still_down_count;
}

}  // namespace hm::input
