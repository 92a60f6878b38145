#pragma once
// A headless input source driven by code: tests, the scenario runner and the bot. Each change is
// queued and takes effect, in order, at the next poll, i.e. in the next frame the World steps. A
// press and its release queued before the same frame show as a press and a release in that frame.

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/input/device_codes.h"
#include "platform/input/input_source.h"
#include "platform/input/key.h"

namespace hm::input {

class ScriptedInputSource : public InputSource {
 public:
  void press(Key key);
  void release(Key key);
  void press(MouseButton button);
  void release(MouseButton button);
  void press(GamepadButton button);
  void release(GamepadButton button);
  void set_gamepad_axis(GamepadAxis axis, float value);  // sticks -1..1, triggers 0..1
  void move_pointer_to(engine::Vec2 position_pixels);
  void move_pointer_by(engine::Vec2 delta_pixels);
  void scroll(engine::Vec2 notches);
  void set_screen_size(engine::Vec2 size_pixels);
  void touch_begin(std::int64_t id, engine::Vec2 position_pixels);
  void touch_move(std::int64_t id, engine::Vec2 position_pixels);
  void touch_end(std::int64_t id, engine::Vec2 position_pixels);
  void release_all();

  void poll(DeviceState& state) override;
  void apply_cursor(const CursorState& cursor) override { cursor_ = cursor; }

  const CursorState& cursor() const { return cursor_; }  // the last cursor state the game asked for

 private:
  enum class Kind : std::uint8_t {
    key_down,
    key_up,
    mouse_down,
    mouse_up,
    pad_down,
    pad_up,
    pad_axis,
    pointer_to,
    pointer_by,
    scroll,
    screen_size,
    touch_begin,
    touch_move,
    touch_end,
    release_all,
  };
  struct Event {
    Kind kind;
    int code = 0;  // the key, button or axis
    std::int64_t touch_id = 0;
    engine::Vec2 value;  // pixels, notches, or the axis value in x
  };

  void push(Kind kind, int code = 0, std::int64_t touch_id = 0, engine::Vec2 value = {});

  std::vector<Event> queue_;
  CursorState cursor_;
};

}  // namespace hm::input
