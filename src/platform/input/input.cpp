#include "platform/input/input.h"

#include "platform/input/input_system.h"

namespace hm::input {
namespace {

// Axis values for the "Mouse ScrollWheel" axis: a tenth per wheel notch.
constexpr float kScrollAxisPerNotch = 0.1f;

const DeviceState* devices() {
  const InputSystem* system = InputSystem::current();
  return system != nullptr ? &system->devices() : nullptr;
}

const ActionState* actions() {
  const InputSystem* system = InputSystem::current();
  return system != nullptr ? &system->actions() : nullptr;
}

}  // namespace

bool Input::get_key(Key key) { return key < Key::count && devices() != nullptr && devices()->held(key); }
bool Input::get_key_down(Key key) { return key < Key::count && devices() != nullptr && devices()->went_down(key); }
bool Input::get_key_up(Key key) { return key < Key::count && devices() != nullptr && devices()->went_up(key); }
bool Input::any_key_down() { return devices() != nullptr && devices()->any_key_down(); }

bool Input::get_mouse_button(MouseButton button) {
  return button < MouseButton::count && devices() != nullptr && devices()->held(button);
}
bool Input::get_mouse_button_down(MouseButton button) {
  return button < MouseButton::count && devices() != nullptr && devices()->went_down(button);
}
bool Input::get_mouse_button_up(MouseButton button) {
  return button < MouseButton::count && devices() != nullptr && devices()->went_up(button);
}

bool Input::get_gamepad_button(GamepadButton button) {
  return button < GamepadButton::count && devices() != nullptr && devices()->held(button);
}
bool Input::get_gamepad_button_down(GamepadButton button) {
  return button < GamepadButton::count && devices() != nullptr && devices()->went_down(button);
}
bool Input::get_gamepad_button_up(GamepadButton button) {
  return button < GamepadButton::count && devices() != nullptr && devices()->went_up(button);
}
float Input::get_gamepad_axis(GamepadAxis axis) {
  return axis < GamepadAxis::count && devices() != nullptr ? devices()->gamepad_axis(axis) : 0.0f;
}

float Input::get_axis(std::string_view name) {
  const ActionState* state = actions();
  if (state == nullptr) return 0.0f;
  if (name == "Horizontal") return state->value(Action::move).x;
  if (name == "Vertical") return state->value(Action::move).y;
  if (name == "Mouse X") return state->value(Action::look).x;
  if (name == "Mouse Y") return state->value(Action::look).y;
  if (name == "Mouse ScrollWheel") return devices()->scroll_delta().y * kScrollAxisPerNotch;
  return 0.0f;
}

bool Input::action_held(Action action) { return action < Action::count && actions() != nullptr && actions()->held(action); }
bool Input::action_down(Action action) { return action < Action::count && actions() != nullptr && actions()->down(action); }
bool Input::action_up(Action action) { return action < Action::count && actions() != nullptr && actions()->up(action); }
engine::Vec2 Input::action_value(Action action) {
  return action < Action::count && actions() != nullptr ? actions()->value(action) : engine::Vec2{};
}

engine::Vec2 Input::pointer_position() { return devices() != nullptr ? devices()->pointer_position() : engine::Vec2{}; }
engine::Vec2 Input::pointer_delta() { return devices() != nullptr ? devices()->pointer_delta() : engine::Vec2{}; }
engine::Vec2 Input::scroll_delta() { return devices() != nullptr ? devices()->scroll_delta() : engine::Vec2{}; }
engine::Vec2 Input::screen_size() { return devices() != nullptr ? devices()->screen_size() : engine::Vec2{}; }

std::size_t Input::touch_count() { return devices() != nullptr ? devices()->touch_count() : 0; }
Touch Input::get_touch(std::size_t index) {
  const DeviceState* state = devices();
  if (state == nullptr || index >= state->touch_count()) return Touch{0, {}, {}, TouchPhase::canceled};
  return state->touch(index);
}

void Input::set_cursor_locked(bool locked) {
  if (InputSystem* system = InputSystem::current()) {
    CursorState cursor = system->cursor();
    cursor.locked = locked;
    system->set_cursor(cursor);
  }
}
bool Input::cursor_locked() {
  const InputSystem* system = InputSystem::current();
  return system != nullptr && system->cursor().locked;
}
void Input::set_cursor_visible(bool visible) {
  if (InputSystem* system = InputSystem::current()) {
    CursorState cursor = system->cursor();
    cursor.visible = visible;
    system->set_cursor(cursor);
  }
}
bool Input::cursor_visible() {
  const InputSystem* system = InputSystem::current();
  return system == nullptr || system->cursor().visible;
}

}  // namespace hm::input
