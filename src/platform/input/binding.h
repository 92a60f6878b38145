#pragma once
// One line of the binding table: a device control that drives an action. Bindings are plain data
// so that the player's own choices can replace the defaults.

#include <cstdint>

#include "platform/input/action.h"

namespace hm::input {

enum class BindingSource : std::uint8_t {
  key,             // code: Key; 1 while held
  mouse_button,    // code: MouseButton; 1 while held
  gamepad_button,  // code: GamepadButton; 1 while held
  gamepad_axis,    // code: GamepadAxis; the axis value
  pointer_delta,   // code: 0 for x, 1 for y; pixels moved this frame
  scroll,          // code: 0 for x, 1 for y; wheel notches this frame
  touch_stick,     // code: 0 for x, 1 for y; the on-screen stick of the left half, -1..1
  touch_swipe,     // code: 0 for x, 1 for y; pixels swiped this frame on the right half
  touch_tap,       // 1 in the frame a short touch on the right half lifts
};

enum class AxisComponent : std::uint8_t { x, y };

struct Binding {
  Action action = Action::fire;
  BindingSource source = BindingSource::key;
  int code = 0;                                // which key, button or axis; see BindingSource
  AxisComponent component = AxisComponent::x;  // the component of a 2D action it drives
  float scale = 1.0f;                          // multiplies the source value; -1 reverses it
  bool per_second = false;                     // also multiplied by the real frame time in seconds
};

}  // namespace hm::input
