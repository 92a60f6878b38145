#pragma once
// Where input comes from: the real devices (the desktop layer on SDL2, a phone's touch screen) or a
// script (tests, scenarios, the bot). The InputSystem owns one source and polls it once per frame,
// at the first step of the frame.

#include "platform/input/cursor_state.h"
#include "platform/input/device_state.h"

namespace hm::input {

class InputSource {
 public:
  InputSource() = default;
  InputSource(const InputSource&) = delete;
  InputSource& operator=(const InputSource&) = delete;
  virtual ~InputSource() = default;

  // Brings `state` up to date with everything that happened since the last poll, through
  // DeviceState's change functions. begin_frame() has already run on it.
  virtual void poll(DeviceState& state) = 0;
  // The game changed the cursor's lock or visibility; called only when it changes.
  virtual void apply_cursor(const CursorState& cursor) = 0;
};

}  // namespace hm::input
