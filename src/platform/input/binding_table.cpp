/*
 * Builds and edits the list that ties device controls to actions. Small helpers fill in the
 * binding fields that are the same for each kind of control, and `defaults` feeds their results
 * through `add` into a new table. An action may have several bindings, which ActionState merges
 * when it walks the list. Edits change the vector behind `bindings()`, so a span taken earlier
 * must not be used after them.
 */
#include "platform/input/binding_table.h"

#include <algorithm>

#include "platform/input/device_codes.h"
#include "platform/input/key.h"

namespace hm::input {
namespace {

// Look units are those of the "Mouse X/Y" axes: a tenth of a pixel of pointer motion per frame.
constexpr float kPointerLookScale = 0.1f;
// Swiped pixels are already the motion of one frame, so no frame time is applied: a 30-pixel swipe
// gives 3 look units however long the frame took.
constexpr float kSwipeLookScale = 0.1f;
// A full stick turns as fast as 1,000 pixels/s of mouse: about 150 degrees a second at the default
// look sensitivity, quick enough to turn round on a zombie behind you.
constexpr float kStickLookPerSecond = 100.0f;

// A scale of -1 lets two keys drive one component in opposite directions, as D and A do for
// strafing. Button actions ignore the component.
Binding key(Action action, Key k, AxisComponent component = AxisComponent::x, float scale = 1.0f) {
  return {action, BindingSource::key, static_cast<int>(k), component, scale, false};
}
Binding mouse(Action action, MouseButton button) {
  return {action, BindingSource::mouse_button, static_cast<int>(button), AxisComponent::x, 1.0f, false};
}
Binding pad(Action action, GamepadButton button) {
  return {action, BindingSource::gamepad_button, static_cast<int>(button), AxisComponent::x, 1.0f, false};
}
// `per_second` suits an axis that sets a speed, such as a stick that turns the view. For a
// position, such as the stick that walks, it stays false.
Binding pad_axis(Action action, GamepadAxis axis, AxisComponent component = AxisComponent::x,
                 float scale = 1.0f, bool per_second = false) {
  return {action, BindingSource::gamepad_axis, static_cast<int>(axis), component, scale, per_second};
}
// The component doubles as the source code, so x drives x and y drives y. This relies on
// AxisComponent numbering x as 0 and y as 1, the codes that pointer, scroll and touch sources use.
Binding pair(Action action, BindingSource source, AxisComponent component, float scale) {
  return {action, source, static_cast<int>(component), component, scale, false};
}

}  // namespace

BindingTable BindingTable::defaults() {
  using enum Action;
  using AxisComponent::x;
  using AxisComponent::y;
  BindingTable table;
  // Both weapon actions read the same wheel axis with opposite scales, so one notch up fires only
  // `next_weapon` and one notch down only `previous_weapon`. Triggers bound to fire and aim count
  // as held from half a pull, the press threshold of ActionState.
  for (const Binding& b : {
           // Keyboard and mouse.
           key(move, Key::d, x),
           key(move, Key::a, x, -1.0f),
           key(move, Key::w, y),
           key(move, Key::s, y, -1.0f),
           key(move, Key::right, x),
           key(move, Key::left, x, -1.0f),
           key(move, Key::up, y),
           key(move, Key::down, y, -1.0f),
           pair(look, BindingSource::pointer_delta, x, kPointerLookScale),
           pair(look, BindingSource::pointer_delta, y, kPointerLookScale),
           mouse(fire, MouseButton::left),
           mouse(aim, MouseButton::right),
           key(reload, Key::r),
           key(jump, Key::space),
           key(crouch, Key::c),
           key(run, Key::left_shift),
           key(run, Key::right_shift),
           key(use, Key::e),
           key(next_weapon, Key::q),
           pair(next_weapon, BindingSource::scroll, y, 1.0f),
           pair(previous_weapon, BindingSource::scroll, y, -1.0f),
           key(throw_item, Key::g),
           key(menu, Key::escape),
           // Gamepad.
           pad_axis(move, GamepadAxis::left_x, x),
           pad_axis(move, GamepadAxis::left_y, y),
           pad_axis(look, GamepadAxis::right_x, x, kStickLookPerSecond, true),
           pad_axis(look, GamepadAxis::right_y, y, kStickLookPerSecond, true),
           pad_axis(fire, GamepadAxis::right_trigger),
           pad_axis(aim, GamepadAxis::left_trigger),
           pad(reload, GamepadButton::west),
           pad(jump, GamepadButton::south),
           pad(crouch, GamepadButton::east),
           pad(run, GamepadButton::left_stick),
           pad(use, GamepadButton::north),
           pad(next_weapon, GamepadButton::dpad_right),
           pad(previous_weapon, GamepadButton::dpad_left),
           pad(throw_item, GamepadButton::right_shoulder),
           pad(menu, GamepadButton::start),
           // Touch.
           pair(move, BindingSource::touch_stick, x, 1.0f),
           pair(move, BindingSource::touch_stick, y, 1.0f),
           pair(look, BindingSource::touch_swipe, x, kSwipeLookScale),
           pair(look, BindingSource::touch_swipe, y, kSwipeLookScale),
           Binding{fire, BindingSource::touch_tap, 0, x, 1.0f, false},
       }) {
    table.add(b);
  }
  return table;
}

// Duplicates are kept. For an axis action a repeated binding counts twice in the sum, while for a
// button action it changes nothing.
void BindingTable::add(const Binding& binding) {
  bindings_.push_back(binding);
}

// Removes the action's bindings for all devices at once, so rebinding a single key means adding
// the other controls back. An action without bindings reads as zero and not held.
void BindingTable::clear(Action action) {
  std::erase_if(bindings_, [action](const Binding& b) { return b.action == action; });
}

}  // namespace hm::input
