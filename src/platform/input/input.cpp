/*
 * Answers game code's input reads by looking up the current world's InputSystem afresh on each
 * call, so nothing is cached when the world changes. Raw reads go to its DeviceState, action reads
 * and four of the named axes to its ActionState, and cursor calls to the system itself.
 * InputSystem::poll_input rewrites both states, so reads between two polls agree with each other,
 * while a cursor request reads back at once.
 */
#include "platform/input/input.h"

#include "platform/input/input_system.h"

namespace hm::input {
namespace {

// Axis values for the "Mouse ScrollWheel" axis: a tenth per wheel notch.
constexpr float kScrollAxisPerNotch = 0.1f;

// Null both when no world is current and when the current world has no InputSystem. The pointer
// aims into that system, so callers use it within one call and don't keep it.
const DeviceState* devices() {
  const InputSystem* system = InputSystem::current();
  return system != nullptr ? &system->devices() : nullptr;
}

const ActionState* actions() {
  const InputSystem* system = InputSystem::current();
  return system != nullptr ? &system->actions() : nullptr;
}

}  // namespace

// The range check has to precede held(): DeviceState indexes a bitset without checking, so a
// number cast to Key at or past Key::count would read out of bounds. The button and axis reads
// below guard the same way.
bool Input::get_key(Key key) {
  const DeviceState* state = devices();
  return key < Key::count && state != nullptr && state->held(key);
}
bool Input::get_key_down(Key key) {
  const DeviceState* state = devices();
  return key < Key::count && state != nullptr && state->went_down(key);
}
bool Input::get_key_up(Key key) {
  const DeviceState* state = devices();
  return key < Key::count && state != nullptr && state->went_up(key);
}
// Gamepad buttons and touches don't count here.
bool Input::any_key_down() {
  const DeviceState* state = devices();
  return state != nullptr && state->any_key_down();
}

bool Input::get_mouse_button(MouseButton button) {
  const DeviceState* state = devices();
  return button < MouseButton::count && state != nullptr && state->held(button);
}
bool Input::get_mouse_button_down(MouseButton button) {
  const DeviceState* state = devices();
  return button < MouseButton::count && state != nullptr && state->went_down(button);
}
bool Input::get_mouse_button_up(MouseButton button) {
  const DeviceState* state = devices();
  return button < MouseButton::count && state != nullptr && state->went_up(button);
}

bool Input::get_gamepad_button(GamepadButton button) {
  const DeviceState* state = devices();
  return button < GamepadButton::count && state != nullptr && state->held(button);
}
bool Input::get_gamepad_button_down(GamepadButton button) {
  const DeviceState* state = devices();
  return button < GamepadButton::count && state != nullptr && state->went_down(button);
}
bool Input::get_gamepad_button_up(GamepadButton button) {
  const DeviceState* state = devices();
  return button < GamepadButton::count && state != nullptr && state->went_up(button);
}
float Input::get_gamepad_axis(GamepadAxis axis) {
  const DeviceState* state = devices();
  return axis < GamepadAxis::count && state != nullptr ? state->gamepad_axis(axis) : 0.0f;
}

float Input::get_axis(std::string_view name) {
  const ActionState* state = actions();
  if (state == nullptr) return 0.0f;
  if (name == "Horizontal") return state->value(Action::move).x;
  if (name == "Vertical") return state->value(Action::move).y;
  if (name == "Mouse X") return state->value(Action::look).x;
  if (name == "Mouse Y") return state->value(Action::look).y;
  // The wheel bypasses the action bindings and reads the device state directly; 3 notches away
  // from the player give 0.3, and sideways scroll is left out.
  if (name == "Mouse ScrollWheel") {
    const DeviceState* devices_state = devices();
    return devices_state != nullptr ? devices_state->scroll_delta().y * kScrollAxisPerNotch : 0.0f;
  }
  return 0.0f;
}

bool Input::action_held(Action action) {
  const ActionState* state = actions();
  return action < Action::count && state != nullptr && state->held(action);
}
bool Input::action_down(Action action) {
  const ActionState* state = actions();
  return action < Action::count && state != nullptr && state->down(action);
}
bool Input::action_up(Action action) {
  const ActionState* state = actions();
  return action < Action::count && state != nullptr && state->up(action);
}
engine::Vec2 Input::action_value(Action action) {
  const ActionState* state = actions();
  return action < Action::count && state != nullptr ? state->value(action) : engine::Vec2{};
}

engine::Vec2 Input::pointer_position() {
  const DeviceState* state = devices();
  return state != nullptr ? state->pointer_position() : engine::Vec2{};
}
engine::Vec2 Input::pointer_delta() {
  const DeviceState* state = devices();
  return state != nullptr ? state->pointer_delta() : engine::Vec2{};
}
engine::Vec2 Input::scroll_delta() {
  const DeviceState* state = devices();
  return state != nullptr ? state->scroll_delta() : engine::Vec2{};
}
// Without a system this is zero rather than DeviceState's starting 1280 by 720, so check before
// dividing by it.
engine::Vec2 Input::screen_size() {
  const DeviceState* state = devices();
  return state != nullptr ? state->screen_size() : engine::Vec2{};
}

std::size_t Input::touch_count() {
  const DeviceState* state = devices();
  return state != nullptr ? state->touch_count() : 0;
}
// The index is a place in this frame's list, not a finger id. The touch is returned by value, so
// it stays valid after the next poll rewrites the list; an index out of range gives id 0 and phase
// canceled.
Touch Input::get_touch(std::size_t index) {
  const DeviceState* state = devices();
  if (state == nullptr || index >= state->touch_count()) return Touch{0, {}, {}, TouchPhase::canceled};
  return state->touch(index);
}

void Input::set_cursor_locked(bool locked) {
  if (InputSystem* system = InputSystem::current()) {
    // Starts from the pending request, not the last applied one, so locking and hiding the cursor
    // in the same frame keeps both changes.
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
// With no system the cursor counts as visible, the opposite default from cursor_locked().
bool Input::cursor_visible() {
  const InputSystem* system = InputSystem::current();
  return system == nullptr || system->cursor().visible;
}

}  // namespace hm::input
