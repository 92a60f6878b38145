/*
 * Rebuilds each action once per frame: every binding's device reading is scaled and merged into
 * its action's entry, then a final pass derives held, down and up. Axis actions sum their
 * readings, while button actions keep the largest. Only the previous held flag carries over
 * between calls, so a second update in the same frame would see a fresh press as already held and
 * clear its down flag.
 */
#include "platform/input/action_state.h"

#include <algorithm>

namespace hm::input {
namespace {

struct Reading {
  float value = 0.0f;
  bool went_down = false;  // a button that went down during this frame, even if already up again
};

// Any code other than 0 selects y.
float component(engine::Vec2 v, int code) {
  return code == 0 ? v.x : v.y;
}

// Codes at or past a device's `count` read as zero, so such a binding has no effect on its action.
Reading read(const Binding& binding, const DeviceState& devices, const TouchControls& touch) {
  switch (binding.source) {
    case BindingSource::key: {
      const auto key = static_cast<Key>(binding.code);
      if (key >= Key::count) return {};
      return {devices.held(key) ? 1.0f : 0.0f, devices.went_down(key)};
    }
    case BindingSource::mouse_button: {
      const auto button = static_cast<MouseButton>(binding.code);
      if (button >= MouseButton::count) return {};
      return {devices.held(button) ? 1.0f : 0.0f, devices.went_down(button)};
    }
    case BindingSource::gamepad_button: {
      const auto button = static_cast<GamepadButton>(binding.code);
      if (button >= GamepadButton::count) return {};
      return {devices.held(button) ? 1.0f : 0.0f, devices.went_down(button)};
    }
    case BindingSource::gamepad_axis: {
      const auto axis = static_cast<GamepadAxis>(binding.code);
      if (axis >= GamepadAxis::count) return {};
      return {devices.gamepad_axis(axis), false};
    }
    case BindingSource::pointer_delta:
      return {component(devices.pointer_delta(), binding.code), false};
    case BindingSource::scroll:
      return {component(devices.scroll_delta(), binding.code), false};
    case BindingSource::touch_stick:
      return {component(touch.stick(), binding.code), false};
    case BindingSource::touch_swipe:
      return {component(touch.swipe(), binding.code), false};
    case BindingSource::touch_tap:
      return {touch.tapped() ? 1.0f : 0.0f, touch.tapped()};
  }
  return {};
}

}  // namespace

void ActionState::update(const BindingTable& table, const DeviceState& devices, const TouchControls& touch,
                         float frame_seconds) {
  std::array<bool, kActionCount> pressed_in_frame{};
  std::array<bool, kActionCount> was_held{};
  for (std::size_t i = 0; i < kActionCount; ++i) {
    // Saved before the reset, because the edge tests in the last loop compare against it.
    was_held[i] = entries_[i].held;
    entries_[i].value = {};
    entries_[i].held = false;
  }

  for (const Binding& binding : table.bindings()) {
    if (binding.action >= Action::count) continue;
    const auto index = static_cast<std::size_t>(binding.action);
    const Reading reading = read(binding, devices, touch);
    // A stick at 0.5 with scale 100 and `per_second` set adds 0.5 * 100 * 0.02 = 1 in a 20 ms
    // frame, so turning speed does not depend on the frame rate.
    const float value = reading.value * binding.scale * (binding.per_second ? frame_seconds : 1.0f);
    Entry& entry = entries_[index];
    if (is_axis_action(binding.action)) {
      if (binding.component == AxisComponent::x) {
        entry.value.x += value;
      } else {
        entry.value.y += value;
      }
    } else {
      // The entry starts at 0, so negative readings never show. A scroll of -1 leaves a binding of
      // scale 1 at 0 and gives one of scale -1 a value of 1.
      entry.value.x = std::max(entry.value.x, value);
      if (value >= kPressThreshold) entry.held = true;
      if (reading.went_down && binding.scale > 0.0f) pressed_in_frame[index] = true;
    }
  }

  for (std::size_t i = 0; i < kActionCount; ++i) {
    Entry& entry = entries_[i];
    if (static_cast<Action>(i) == Action::move) {
      // W and the up arrow together sum to 2 and are cut to 1. Each component is clamped
      // separately, so a diagonal can reach (1, 1). Look stays unclamped.
      entry.value = {std::clamp(entry.value.x, -1.0f, 1.0f), std::clamp(entry.value.y, -1.0f, 1.0f)};
    }
    // Opposite keys cancel to 0, which counts as not held.
    if (is_axis_action(static_cast<Action>(i))) entry.held = entry.value.x != 0.0f || entry.value.y != 0.0f;
    const bool tapped = pressed_in_frame[i] && !entry.held;  // down and up again within the frame
    // A button pressed and released between two updates reports down and up together while held
    // stays false. Without `pressed_in_frame` such a quick tap would be lost.
    entry.down = !was_held[i] && (entry.held || pressed_in_frame[i]);
    entry.up = (was_held[i] && !entry.held) || (!was_held[i] && tapped);
  }
}

}  // namespace hm::input
