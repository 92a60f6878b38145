/*
 * Collects raw device events into a per-frame snapshot of buttons, axes, pointer motion and
 * touches. `begin_frame` drops the previous frame's edges and motion but keeps what is still held,
 * so it has to run before the new frame's events are fed in. Presses, moves and touches then
 * accumulate until the next call. Buttons keep separate held, down and up bits, so a press and
 * release within one frame both remain visible.
 */
#include "platform/input/device_state.h"

#include <algorithm>
#include <cmath>

namespace hm::input {
namespace {

// Sets the down edge only when the button was not held, so repeated press events for a held key
// give no new edges.
template <class Bits>
void set_down(Bits& held, Bits& down, std::size_t i) {
  if (!held[i]) down[i] = true;
  held[i] = true;
}

// A release without a matching press leaves no up edge.
template <class Bits>
void set_up(Bits& held, Bits& up, std::size_t i) {
  if (held[i]) up[i] = true;
  held[i] = false;
}

// The up edges are taken from the held bits, so this must happen before the reset.
template <class Bits>
void release_bits(Bits& held, Bits& up) {
  up |= held;
  held.reset();
}

bool is_trigger(GamepadAxis axis) {
  return axis == GamepadAxis::left_trigger || axis == GamepadAxis::right_trigger;
}

}  // namespace

void DeviceState::begin_frame() {
  keys_down_.reset();
  keys_up_.reset();
  mouse_down_.reset();
  mouse_up_.reset();
  pad_down_.reset();
  pad_up_.reset();
  pointer_delta_ = {};
  scroll_delta_ = {};
  // Compacts the array in place and keeps the order. `kept` never passes `i`, so no touch is
  // overwritten before it is read. Finished touches stay listed for the frame they ended in and
  // are dropped here.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < touch_count_; ++i) {
    Touch touch = touches_[i];
    if (touch.phase == TouchPhase::ended || touch.phase == TouchPhase::canceled) continue;
    touch.phase = TouchPhase::stationary;
    touch.delta = {};
    touches_[kept++] = touch;
  }
  touch_count_ = kept;
}

void DeviceState::press(Key key) {
  // `Key::none` is refused along with out-of-range values, so an unmapped key never shows as held.
  if (key == Key::none || key >= Key::count) return;
  set_down(keys_held_, keys_down_, index(key));
}

void DeviceState::release(Key key) {
  if (key == Key::none || key >= Key::count) return;
  set_up(keys_held_, keys_up_, index(key));
}

void DeviceState::press(MouseButton button) {
  if (button >= MouseButton::count) return;
  set_down(mouse_held_, mouse_down_, index(button));
}

void DeviceState::release(MouseButton button) {
  if (button >= MouseButton::count) return;
  set_up(mouse_held_, mouse_up_, index(button));
}

void DeviceState::press(GamepadButton button) {
  if (button >= GamepadButton::count) return;
  set_down(pad_held_, pad_down_, index(button));
}

void DeviceState::release(GamepadButton button) {
  if (button >= GamepadButton::count) return;
  set_up(pad_held_, pad_up_, index(button));
}

void DeviceState::set_gamepad_axis(GamepadAxis axis, float value) {
  if (axis >= GamepadAxis::count) return;
  // Clamping would let NaN through, and it would then spread into the action values. Infinities
  // also become 0 rather than full deflection.
  if (!std::isfinite(value)) value = 0.0f;
  // A stick reading of 1.3 becomes 1, and a trigger reading of -0.2 becomes 0.
  pad_axes_[index(axis)] = std::clamp(value, is_trigger(axis) ? 0.0f : -1.0f, 1.0f);
}

void DeviceState::set_gamepad_connected(bool connected) {
  if (!connected) {
    // Held buttons get their up edge and axes return to rest, since an unplugged pad sends no
    // further releases and would otherwise keep the player moving.
    release_bits(pad_held_, pad_up_);
    pad_axes_.fill(0.0f);
  }
  pad_connected_ = connected;
}

void DeviceState::move_pointer_to(engine::Vec2 position_pixels) {
  // The first position a device reports is where the pointer already was, not a motion from the
  // corner: counted as motion, it would swing the look by half the screen on the first frame.
  if (pointer_placed_) pointer_delta_ = pointer_delta_ + (position_pixels - pointer_position_);
  pointer_position_ = position_pixels;
  pointer_placed_ = true;
}

// For relative motion: the stored position stays as it was, and deltas within a frame add up.
void DeviceState::move_pointer_by(engine::Vec2 delta_pixels) {
  pointer_delta_ = pointer_delta_ + delta_pixels;
}

void DeviceState::scroll(engine::Vec2 notches) {
  scroll_delta_ = scroll_delta_ + notches;
}

void DeviceState::set_screen_size(engine::Vec2 size_pixels) {
  // A size with a zero or negative side is ignored and the last valid one stays.
  if (size_pixels.x > 0.0f && size_pixels.y > 0.0f) screen_size_ = size_pixels;
}

// The pointer refers to a slot in the touch array, and `begin_frame` may move another touch into
// that slot, so it should not be kept across frames.
Touch* DeviceState::find_touch(std::int64_t id) {
  for (std::size_t i = 0; i < touch_count_; ++i) {
    if (touches_[i].id == id) return &touches_[i];
  }
  return nullptr;
}

void DeviceState::touch_begin(std::int64_t id, engine::Vec2 position_pixels) {
  // An id that is already listed, or a touch beyond `kMaxTouches`, is ignored. Later moves and
  // ends for a touch that was not stored find nothing and do nothing.
  if (find_touch(id) != nullptr || touch_count_ == kMaxTouches) return;
  touches_[touch_count_++] = Touch{id, position_pixels, {}, TouchPhase::began};
}

void DeviceState::touch_move(std::int64_t id, engine::Vec2 position_pixels) {
  Touch* touch = find_touch(id);
  if (touch == nullptr || touch->phase == TouchPhase::ended || touch->phase == TouchPhase::canceled) return;
  // Moves within a frame add up: from x 10 to 14 and then to 20 leaves a delta of 10.
  touch->delta = touch->delta + (position_pixels - touch->position);
  touch->position = position_pixels;
  // A new touch keeps `began` for its whole first frame even if it moves, so readers do not miss
  // its start.
  if (touch->phase != TouchPhase::began) touch->phase = TouchPhase::moved;
}

void DeviceState::touch_end(std::int64_t id, engine::Vec2 position_pixels) {
  Touch* touch = find_touch(id);
  if (touch == nullptr || touch->phase == TouchPhase::ended || touch->phase == TouchPhase::canceled) return;
  // The last stretch of motion still counts in the frame the touch lifts.
  touch->delta = touch->delta + (position_pixels - touch->position);
  touch->position = position_pixels;
  touch->phase = TouchPhase::ended;
}

void DeviceState::touch_cancel(std::int64_t id) {
  Touch* touch = find_touch(id);
  // A touch that already ended stays ended, so a late cancel does not undo a completed tap.
  if (touch == nullptr || touch->phase == TouchPhase::ended) return;
  touch->phase = TouchPhase::canceled;
}

// Buttons report up through the usual edge bits, so an action held by them ends normally. Touches
// become canceled rather than ended and leave the list at the next `begin_frame`.
void DeviceState::release_all() {
  release_bits(keys_held_, keys_up_);
  release_bits(mouse_held_, mouse_up_);
  release_bits(pad_held_, pad_up_);
  for (std::size_t i = 0; i < touch_count_; ++i) {
    if (touches_[i].phase != TouchPhase::ended) touches_[i].phase = TouchPhase::canceled;
  }
}

}  // namespace hm::input
