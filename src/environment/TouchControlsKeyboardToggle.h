#pragma once
// Whether the touch controls are turned off on a keyboard, and the key that would toggle them;
// scene data only.

#include "platform/engine/component.h"
#include "platform/input/key.h"

namespace hm::game {

class TouchControlsKeyboardToggle : public engine::Component {
 public:
  bool turnOffTouchControls = false;
  input::Key toggleHotkey = input::Key::f12;
};

}  // namespace hm::game
