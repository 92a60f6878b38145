#pragma once
// Turns SDL2 events into DeviceState changes: keys by their place on the keyboard (scan codes),
// mouse buttons and motion, the wheel, fingers and one gamepad. SDL counts pixels from the top-left
// corner in window units; the game wants drawable pixels from the bottom-left, +Y up, and sticks with
// +Y pushed away from the player, so both are flipped here. It makes no SDL calls, so it is tested
// with made-up events.

#include <SDL.h>

#include "platform/app/screen.h"
#include "platform/input/device_state.h"

namespace hm::desktop {

class SdlEventTranslator {
 public:
  // The window's size in its own units (those of mouse events) and its drawable size in pixels.
  void set_sizes(app::Resolution window, app::Resolution drawable);
  // A locked cursor reports relative motion instead of a position.
  void set_cursor_locked(bool locked) { cursor_locked_ = locked; }

  // Applies one event; events that are not input are ignored.
  void apply(const SDL_Event& event, input::DeviceState& state) const;

 private:
  engine::Vec2 to_drawable(float window_x, float window_y) const;
  engine::Vec2 finger_to_drawable(float normalized_x, float normalized_y) const;

  float window_width_ = 1.0f;
  float window_height_ = 1.0f;
  float drawable_width_ = 1.0f;
  float drawable_height_ = 1.0f;
  bool cursor_locked_ = false;
};

}  // namespace hm::desktop
