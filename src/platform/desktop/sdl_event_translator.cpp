/*
 * Turns SDL events into changes of an input::DeviceState: keys, mouse, wheel, touches, controller
 * input and loss of focus. apply switches on the event type and uses the lookup functions to map
 * SDL's codes to the game's; a code without a match is dropped. Positions go from SDL's y-down
 * coordinates to drawable pixels with y up, by the sizes given to set_sizes, so that method must
 * be called again when either size changes. apply leaves the translator itself unchanged.
 */
#include "platform/desktop/sdl_event_translator.h"

#include <algorithm>
#include <optional>

namespace hm::desktop {

using input::GamepadAxis;
using input::GamepadButton;
using input::Key;
using input::MouseButton;

namespace {

// Scancodes name a key's place on the keyboard, not its letter: on a French layout the key marked
// Z gives Key::w. The arithmetic needs Key to list its letters, digits 1 to 9 and F1 to F12 in
// unbroken runs in SDL's order; SDL_SCANCODE_C, two after A, gives Key::a plus 2.
std::optional<Key> key_of(const SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::a) + (code - SDL_SCANCODE_A));
  }
  // SDL puts 0 after 9, as the keys sit on the keyboard.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::digit1) + (code - SDL_SCANCODE_1));
  }
  // SDL numbers F13 and above in a separate run, so they end at the default below and give
  // nothing.
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::f1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    case SDL_SCANCODE_0:
      return Key::digit0;
    case SDL_SCANCODE_UP:
      return Key::up;
    case SDL_SCANCODE_DOWN:
      return Key::down;
    case SDL_SCANCODE_LEFT:
      return Key::left;
    case SDL_SCANCODE_RIGHT:
      return Key::right;
    case SDL_SCANCODE_SPACE:
      return Key::space;
    case SDL_SCANCODE_ESCAPE:
      return Key::escape;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys become one Key, so the state is not told which of them was used.
    case SDL_SCANCODE_KP_ENTER:
      return Key::enter;
    case SDL_SCANCODE_TAB:
      return Key::tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::backspace;
    case SDL_SCANCODE_LSHIFT:
      return Key::left_shift;
    case SDL_SCANCODE_RSHIFT:
      return Key::right_shift;
    case SDL_SCANCODE_LCTRL:
      return Key::left_ctrl;
    case SDL_SCANCODE_RCTRL:
      return Key::right_ctrl;
    case SDL_SCANCODE_LALT:
      return Key::left_alt;
    case SDL_SCANCODE_RALT:
      return Key::right_alt;
    case SDL_SCANCODE_INSERT:
      return Key::insert;
    case SDL_SCANCODE_DELETE:
      return Key::delete_key;
    case SDL_SCANCODE_HOME:
      return Key::home;
    case SDL_SCANCODE_END:
      return Key::end;
    case SDL_SCANCODE_PAGEUP:
      return Key::page_up;
    case SDL_SCANCODE_PAGEDOWN:
      return Key::page_down;
    case SDL_SCANCODE_MINUS:
      return Key::minus;
    case SDL_SCANCODE_EQUALS:
      return Key::equals;
    case SDL_SCANCODE_LEFTBRACKET:
      return Key::left_bracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return Key::right_bracket;
    case SDL_SCANCODE_SEMICOLON:
      return Key::semicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return Key::apostrophe;
    case SDL_SCANCODE_COMMA:
      return Key::comma;
    case SDL_SCANCODE_PERIOD:
      return Key::period;
    case SDL_SCANCODE_SLASH:
      return Key::slash;
    case SDL_SCANCODE_BACKSLASH:
      return Key::backslash;
    case SDL_SCANCODE_GRAVE:
      return Key::backquote;
    default:
      return std::nullopt;
  }
}

// Matched by name because SDL counts left, middle, right, so its numbers need not follow the order
// of MouseButton.
std::optional<MouseButton> mouse_button_of(const Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::middle;
    case SDL_BUTTON_X1:
      return MouseButton::back;
    case SDL_BUTTON_X2:
      return MouseButton::forward;
    default:
      return std::nullopt;
  }
}

// SDL names the face buttons after the Xbox layout, while the game names them by position: A is
// the lower one, south, and Y the upper one, north.
std::optional<GamepadButton> pad_button_of(const Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::south;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::east;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::west;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::north;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::left_shoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::right_shoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::start;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::guide;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::left_stick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::right_stick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::dpad_up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::dpad_down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::dpad_left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::dpad_right;
    default:
      return std::nullopt;
  }
}

// SDL's axis value in the game's convention: sticks -1..1 with +Y up, triggers 0..1.
std::optional<std::pair<GamepadAxis, float>> pad_axis_of(const Uint8 axis, const Sint16 raw) {
  // Sint16 reaches one further down than up: -32768 / 32767 is just below -1, and the clamp brings
  // it back. No dead zone is applied here, so small stick drift passes through.
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return std::pair{GamepadAxis::left_x, value};
    case SDL_CONTROLLER_AXIS_LEFTY:
      // SDL's stick y grows downwards. A stick pushed fully up reads -32768, which becomes -1 and
      // then 1.
      return std::pair{GamepadAxis::left_y, -value};
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return std::pair{GamepadAxis::right_x, value};
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return std::pair{GamepadAxis::right_y, -value};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      // A trigger rests at 0 and reaches 32767 when fully pulled; a negative reading counts as not
      // pulled.
      return std::pair{GamepadAxis::left_trigger, std::max(value, 0.0f)};
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return std::pair{GamepadAxis::right_trigger, std::max(value, 0.0f)};
    default:
      return std::nullopt;
  }
}

}  // namespace

// Window sizes are in the units of SDL's mouse events and drawable sizes are in pixels, which
// differ on high-density screens. The floor of 1 keeps the divisions in to_drawable and apply from
// dividing by zero.
void SdlEventTranslator::set_sizes(const app::Resolution window, const app::Resolution drawable) {
  window_width_ = static_cast<float>(std::max(window.width, 1));
  window_height_ = static_cast<float>(std::max(window.height, 1));
  drawable_width_ = static_cast<float>(std::max(drawable.width, 1));
  drawable_height_ = static_cast<float>(std::max(drawable.height, 1));
}

// With a window of 800 by 600 and a drawable of 1600 by 1200, the point (100, 50) becomes (200,
// 1100): both values are doubled, then y is counted from the bottom.
engine::Vec2 SdlEventTranslator::to_drawable(const float window_x, const float window_y) const {
  const float scale_x = drawable_width_ / window_width_;
  const float scale_y = drawable_height_ / window_height_;
  return {window_x * scale_x, drawable_height_ - window_y * scale_y};
}

// SDL gives finger positions as fractions of the window, so the window size plays no part. On a
// drawable of 1600 by 1200, (0.25, 0.25) becomes (400, 900).
engine::Vec2 SdlEventTranslator::finger_to_drawable(const float normalized_x,
                                                    const float normalized_y) const {
  return {normalized_x * drawable_width_, (1.0f - normalized_y) * drawable_height_};
}

void SdlEventTranslator::apply(const SDL_Event& event, input::DeviceState& state) const {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat in SDL; the game wants one press per press.
      if (event.key.repeat != 0) return;
      const std::optional<Key> key = key_of(event.key.keysym.scancode);
      if (!key) return;
      if (event.type == SDL_KEYDOWN) {
        state.press(*key);
      } else {
        state.release(*key);
      }
      return;
    }
    case SDL_MOUSEMOTION: {
      // SDL also reports fingers as a mouse; they arrive as touches already.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      if (cursor_locked_) {
        // A locked cursor is followed by its steps, not its position, so only the scale and the
        // sign of y apply and there is no offset from the bottom. At a scale of 2, a yrel of -3,
        // which is upwards, moves the pointer by +6.
        const float scale_x = drawable_width_ / window_width_;
        const float scale_y = drawable_height_ / window_height_;
        state.move_pointer_by({static_cast<float>(event.motion.xrel) * scale_x,
                               -static_cast<float>(event.motion.yrel) * scale_y});
      } else {
        state.move_pointer_to(
            to_drawable(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      }
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Dropped for the same reason as finger motion: a tap would otherwise count as a touch and a
      // click.
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const std::optional<MouseButton> button = mouse_button_of(event.button.button);
      if (!button) return;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        state.press(*button);
      } else {
        state.release(*button);
      }
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // SDL marks the wheel as flipped when the system reverses scrolling. Multiplying by -1
      // undoes that, so a flipped y of 2 arrives as -2 and the setting does not change the game's
      // direction.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      state.scroll({static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip});
      return;
    }
    case SDL_FINGERDOWN:
      // The finger's id goes with each of the three touch calls, so that several fingers down at
      // once can be told apart.
      state.touch_begin(event.tfinger.fingerId, finger_to_drawable(event.tfinger.x, event.tfinger.y));
      return;
    case SDL_FINGERMOTION:
      state.touch_move(event.tfinger.fingerId, finger_to_drawable(event.tfinger.x, event.tfinger.y));
      return;
    case SDL_FINGERUP:
      state.touch_end(event.tfinger.fingerId, finger_to_drawable(event.tfinger.x, event.tfinger.y));
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // The event's controller id is not looked at, here or for the axes, so all controllers feed
      // the same state.
      const std::optional<GamepadButton> button = pad_button_of(event.cbutton.button);
      if (!button) return;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        state.press(*button);
      } else {
        state.release(*button);
      }
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // The axis gets its whole new value, not a step, and keeps no trace here of the one before.
      if (const auto axis = pad_axis_of(event.caxis.axis, event.caxis.value))
        state.set_gamepad_axis(axis->first, axis->second);
      return;
    }
    // Other window events change nothing. A resize is not picked up here either; the new sizes
    // have to come through set_sizes.
    case SDL_WINDOWEVENT:
      // Keys let go while another window has the focus would otherwise stay held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) state.release_all();
      return;
    default:
      return;
  }
}

}  // namespace hm::desktop
