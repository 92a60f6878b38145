/*
 * Turns calls from code into a queue of events and replays them on the DeviceState at the next
 * poll. Each public change packs its arguments into one common Event through push(), and poll()
 * casts the code back to the enum its kind implies. Held keys and touches live in the DeviceState,
 * not here, so the queue only carries changes.
 */
#include "platform/input/scripted_input_source.h"

namespace hm::input {

// Nothing is checked here; clamping axis values and ignoring unknown touch ids are left to
// DeviceState when the event is replayed.
void ScriptedInputSource::push(Kind kind, int code, std::int64_t touch_id, engine::Vec2 value) {
  queue_.push_back(Event{kind, code, touch_id, value});
}

void ScriptedInputSource::press(Key key) {
  push(Kind::key_down, static_cast<int>(key));
}
void ScriptedInputSource::release(Key key) {
  push(Kind::key_up, static_cast<int>(key));
}
void ScriptedInputSource::press(MouseButton button) {
  push(Kind::mouse_down, static_cast<int>(button));
}
void ScriptedInputSource::release(MouseButton button) {
  push(Kind::mouse_up, static_cast<int>(button));
}
void ScriptedInputSource::press(GamepadButton button) {
  push(Kind::pad_down, static_cast<int>(button));
}
void ScriptedInputSource::release(GamepadButton button) {
  push(Kind::pad_up, static_cast<int>(button));
}

void ScriptedInputSource::set_gamepad_axis(GamepadAxis axis, float value) {
  // The axis value travels in x, where poll() reads it back; y is unused.
  push(Kind::pad_axis, static_cast<int>(axis), 0, engine::Vec2{value, 0.0f});
}

void ScriptedInputSource::move_pointer_to(engine::Vec2 position_pixels) {
  push(Kind::pointer_to, 0, 0, position_pixels);
}

void ScriptedInputSource::move_pointer_by(engine::Vec2 delta_pixels) {
  push(Kind::pointer_by, 0, 0, delta_pixels);
}

void ScriptedInputSource::scroll(engine::Vec2 notches) {
  push(Kind::scroll, 0, 0, notches);
}

void ScriptedInputSource::set_screen_size(engine::Vec2 size_pixels) {
  push(Kind::screen_size, 0, 0, size_pixels);
}

void ScriptedInputSource::touch_begin(std::int64_t id, engine::Vec2 position_pixels) {
  push(Kind::touch_begin, 0, id, position_pixels);
}

void ScriptedInputSource::touch_move(std::int64_t id, engine::Vec2 position_pixels) {
  push(Kind::touch_move, 0, id, position_pixels);
}

void ScriptedInputSource::touch_end(std::int64_t id, engine::Vec2 position_pixels) {
  push(Kind::touch_end, 0, id, position_pixels);
}

// Queued like the rest, so it affects only what is already down or was queued before it; a press
// queued after it stays held.
void ScriptedInputSource::release_all() {
  push(Kind::release_all);
}

void ScriptedInputSource::poll(DeviceState& state) {
  // Runs on each poll, even with an empty queue, and before the replay so that pad events land on
  // a connected pad.
  state.set_gamepad_connected(true);  // scripts may drive the pad at any time
  for (const Event& event : queue_) {
    // A new Kind needs a case here, since one without it would be dropped silently.
    switch (event.kind) {
      case Kind::key_down:
        state.press(static_cast<Key>(event.code));
        break;
      case Kind::key_up:
        state.release(static_cast<Key>(event.code));
        break;
      case Kind::mouse_down:
        state.press(static_cast<MouseButton>(event.code));
        break;
      case Kind::mouse_up:
        state.release(static_cast<MouseButton>(event.code));
        break;
      case Kind::pad_down:
        state.press(static_cast<GamepadButton>(event.code));
        break;
      case Kind::pad_up:
        state.release(static_cast<GamepadButton>(event.code));
        break;
      case Kind::pad_axis:
        state.set_gamepad_axis(static_cast<GamepadAxis>(event.code), event.value.x);
        break;
      case Kind::pointer_to:
        state.move_pointer_to(event.value);
        break;
      case Kind::pointer_by:
        state.move_pointer_by(event.value);
        break;
      case Kind::scroll:
        state.scroll(event.value);
        break;
      case Kind::screen_size:
        state.set_screen_size(event.value);
        break;
      case Kind::touch_begin:
        state.touch_begin(event.touch_id, event.value);
        break;
      case Kind::touch_move:
        state.touch_move(event.touch_id, event.value);
        break;
      case Kind::touch_end:
        state.touch_end(event.touch_id, event.value);
        break;
      case Kind::release_all:
        state.release_all();
        break;
    }
  }
  // Without this the same events would replay each frame. A key pressed once still stays held,
  // because DeviceState keeps it down until a release arrives.
  queue_.clear();
}

}  // namespace hm::input
