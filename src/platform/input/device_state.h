#pragma once
// The raw state of every input device for one frame: what is held, what went down or up since the
// last frame, where the pointer is, and the fingers on the screen. An InputSource writes it through
// the change functions below, which keep the held flags and the edges consistent, so a press and a
// release that both happen within one frame still show as a press and a release.
//
// Positions are pixels from the bottom-left corner of the window (or screen), +Y up.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "platform/engine/math.h"
#include "platform/input/device_codes.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"

namespace hm::input {

class DeviceState {
 public:
  static constexpr std::size_t kMaxTouches = 10;

  // Clears the edges, the pointer and wheel deltas and the touch deltas, drops touches that ended
  // last frame and marks the rest stationary. The InputSystem runs it before each poll.
  void begin_frame();

  // --- Changes, called by input sources -------------------------------------------------------
  void press(Key key);
  void release(Key key);
  void press(MouseButton button);
  void release(MouseButton button);
  void press(GamepadButton button);
  void release(GamepadButton button);
  void set_gamepad_axis(GamepadAxis axis, float value);  // clamped to the axis's range
  void set_gamepad_connected(bool connected);            // disconnecting releases everything on it
  void move_pointer_to(engine::Vec2 position_pixels);    // adds the move to this frame's delta
  void move_pointer_by(engine::Vec2 delta_pixels);       // relative motion (a locked cursor)
  void scroll(engine::Vec2 notches);                     // +Y away from the player, +X right
  void set_screen_size(engine::Vec2 size_pixels);
  // Touches by id. A begin with an id already down, or a move or end of an unknown id, is ignored;
  // a begin beyond kMaxTouches fingers is ignored.
  void touch_begin(std::int64_t id, engine::Vec2 position_pixels);
  void touch_move(std::int64_t id, engine::Vec2 position_pixels);
  void touch_end(std::int64_t id, engine::Vec2 position_pixels);
  void touch_cancel(std::int64_t id);
  // Releases every key and button and ends every touch (the window lost focus).
  void release_all();

  // --- Reads -------------------------------------------------------------------------------------
  bool held(Key key) const { return keys_held_[index(key)]; }
  bool went_down(Key key) const { return keys_down_[index(key)]; }
  bool went_up(Key key) const { return keys_up_[index(key)]; }
  bool held(MouseButton button) const { return mouse_held_[index(button)]; }
  bool went_down(MouseButton button) const { return mouse_down_[index(button)]; }
  bool went_up(MouseButton button) const { return mouse_up_[index(button)]; }
  bool held(GamepadButton button) const { return pad_held_[index(button)]; }
  bool went_down(GamepadButton button) const { return pad_down_[index(button)]; }
  bool went_up(GamepadButton button) const { return pad_up_[index(button)]; }
  float gamepad_axis(GamepadAxis axis) const { return pad_axes_[index(axis)]; }
  bool gamepad_connected() const { return pad_connected_; }
  bool any_key_down() const { return keys_down_.any() || mouse_down_.any(); }

  engine::Vec2 pointer_position() const { return pointer_position_; }  // pixels
  engine::Vec2 pointer_delta() const { return pointer_delta_; }        // pixels this frame
  engine::Vec2 scroll_delta() const { return scroll_delta_; }          // notches this frame
  engine::Vec2 screen_size() const { return screen_size_; }            // pixels

  std::size_t touch_count() const { return touch_count_; }
  const Touch& touch(std::size_t i) const { return touches_[i]; }  // i < touch_count()

 private:
  template <class E>
  static constexpr std::size_t index(E e) {
    return static_cast<std::size_t>(e);
  }
  Touch* find_touch(std::int64_t id);

  std::bitset<kKeyCount> keys_held_, keys_down_, keys_up_;
  std::bitset<kMouseButtonCount> mouse_held_, mouse_down_, mouse_up_;
  std::bitset<kGamepadButtonCount> pad_held_, pad_down_, pad_up_;
  std::array<float, kGamepadAxisCount> pad_axes_{};
  bool pad_connected_ = false;
  engine::Vec2 pointer_position_;
  engine::Vec2 pointer_delta_;
  bool pointer_placed_ = false;  // a position has been reported since the start
  engine::Vec2 scroll_delta_;
  engine::Vec2 screen_size_{1280.0f, 720.0f};
  std::array<Touch, kMaxTouches> touches_{};
  std::size_t touch_count_ = 0;
};

}  // namespace hm::input
