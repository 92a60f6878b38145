#pragma once
// The actions of one frame, evaluated from the devices through the binding table.

#include <array>

#include "platform/engine/math.h"
#include "platform/input/action.h"
#include "platform/input/binding_table.h"
#include "platform/input/device_state.h"
#include "platform/input/touch_controls.h"

namespace hm::input {

class ActionState {
 public:
  // A button action is held while any of its bindings reads at least this much.
  static constexpr float kPressThreshold = 0.5f;

  // Re-evaluates every action; `frame_seconds` is the real frame time for per-second bindings.
  void update(const BindingTable& table, const DeviceState& devices, const TouchControls& touch,
              float frame_seconds);

  bool held(Action action) const { return entry(action).held; }
  bool down(Action action) const { return entry(action).down; }  // became held this frame
  bool up(Action action) const { return entry(action).up; }      // stopped being held this frame
  engine::Vec2 value(Action action) const { return entry(action).value; }

 private:
  struct Entry {
    engine::Vec2 value;
    bool held = false;
    bool down = false;
    bool up = false;
  };
  const Entry& entry(Action action) const { return entries_[static_cast<std::size_t>(action)]; }

  std::array<Entry, kActionCount> entries_{};
};

}  // namespace hm::input
