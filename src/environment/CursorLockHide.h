#pragma once
// Hides the cursor once on its first frame and holds it at the centre of the window every frame.

#include "platform/engine/component.h"
#include "platform/input/input.h"

namespace hm::game {

class CursorLockHide : public engine::Component {
 public:
  void start() override { input::Input::set_cursor_visible(false); }
  void update() override { input::Input::set_cursor_locked(true); }
};

}  // namespace hm::game
