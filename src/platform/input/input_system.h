#pragma once
// The frame-loop side of input: at step 1 of every frame it polls the source into the device
// state, applies cursor requests, and evaluates the actions. Game code reads it through Input.

#include <memory>

#include "platform/engine/world_system.h"
#include "platform/input/action_state.h"
#include "platform/input/binding_table.h"
#include "platform/input/cursor_state.h"
#include "platform/input/device_state.h"
#include "platform/input/input_source.h"
#include "platform/input/touch_controls.h"

namespace hm::input {

class InputSystem : public engine::WorldSystem {
 public:
  explicit InputSystem(std::unique_ptr<InputSource> source, BindingTable bindings = BindingTable::defaults(),
                       TouchSettings touch = {});

  // The current world's input system, or null when it has none.
  static InputSystem* current();

  void poll_input(engine::World& world) override;

  const DeviceState& devices() const { return devices_; }
  const ActionState& actions() const { return actions_; }
  InputSource& source() const { return *source_; }
  BindingTable& bindings() { return bindings_; }

  // Applied to the source at the next poll, and only when it changes.
  void set_cursor(const CursorState& cursor) { cursor_ = cursor; }
  const CursorState& cursor() const { return cursor_; }

 private:
  std::unique_ptr<InputSource> source_;
  BindingTable bindings_;
  TouchControls touch_;
  DeviceState devices_;
  ActionState actions_;
  CursorState cursor_;
  CursorState applied_cursor_;
  bool cursor_applied_once_ = false;
};

}  // namespace hm::input
