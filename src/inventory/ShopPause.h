#pragma once
// On a shop panel that nothing else pauses (the main menu's): game time stands still while the panel
// is shown, so the notice of a refused purchase stays until the panel closes, as in the levels. The
// shop's own disable handler lets time run again when the panel closes.

#include "platform/engine/component.h"

namespace hm::game {

class ShopPause : public engine::Component {
 public:
  void on_enable() override;
};

}  // namespace hm::game
