#pragma once
// How game code reads input: static functions over the world's InputSystem. With no InputSystem
// (a test world without input) every read is neutral: nothing held, zero axes, the pointer at the
// origin, no touches; cursor changes are ignored.
//
//   if (Input::get_key_down(Key::escape)) toggle_menu();
//   const float turn = Input::get_axis("Mouse X") * sensitivity;

#include <cstddef>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/input/action.h"
#include "platform/input/device_codes.h"
#include "platform/input/key.h"
#include "platform/input/touch.h"

namespace hm::input {

class Input {
 public:
  // Keys: held now; went down in this frame; went up in this frame.
  static bool get_key(Key key);
  static bool get_key_down(Key key);
  static bool get_key_up(Key key);
  static bool any_key_down();  // any key or mouse button went down this frame

  static bool get_mouse_button(MouseButton button);
  static bool get_mouse_button_down(MouseButton button);
  static bool get_mouse_button_up(MouseButton button);

  static bool get_gamepad_button(GamepadButton button);
  static bool get_gamepad_button_down(GamepadButton button);
  static bool get_gamepad_button_up(GamepadButton button);
  static float get_gamepad_axis(GamepadAxis axis);

  // Named axes: "Horizontal", "Vertical" (the move action, each in [-1, 1]), "Mouse X", "Mouse Y"
  // (the look action: pointer pixels x 0.1 per frame, plus sticks and swipes in the same units),
  // "Mouse ScrollWheel" (wheel notches this frame x 0.1). Unknown names read 0.
  static float get_axis(std::string_view name);

  // Actions through the binding table.
  static bool action_held(Action action);
  static bool action_down(Action action);
  static bool action_up(Action action);
  static engine::Vec2 action_value(Action action);  // the 2D value of move and look

  static engine::Vec2 pointer_position();  // pixels from the bottom-left corner, +Y up
  static engine::Vec2 pointer_delta();     // pixels this frame
  static engine::Vec2 scroll_delta();      // wheel notches this frame, +Y away from the player
  static engine::Vec2 screen_size();       // pixels

  static std::size_t touch_count();
  static Touch get_touch(std::size_t index);  // a neutral touch for an index out of range

  // The cursor: locked holds it at the centre of the window; the device layer applies the change
  // at the next poll.
  static void set_cursor_locked(bool locked);
  static bool cursor_locked();
  static void set_cursor_visible(bool visible);
  static bool cursor_visible();
};

}  // namespace hm::input
