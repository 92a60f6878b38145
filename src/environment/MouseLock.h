#pragma once
// Keeps the cursor hidden every frame, whatever else shows it.

#include "platform/engine/component.h"
#include "platform/input/input.h"

namespace hm::game {

class MouseLock : public engine::Component {
 public:
  void update() override { input::Input::set_cursor_visible(false); }
};

}  // namespace hm::game
