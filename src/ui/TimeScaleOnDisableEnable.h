#pragma once
// Puts the time scale back to 1 when its object is enabled or disabled, as configured. Never pauses.

#include "platform/engine/component.h"

namespace hm::game {

class TimeScaleOnDisableEnable : public engine::Component {
 public:
  bool onEnableFlag = false;
  bool onDisableFlag = false;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace hm::game
