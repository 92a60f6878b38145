#pragma once
// Hides its own object a set time after each enable.

#include "platform/engine/component.h"

namespace hm::game {

class DisableUiAfterSomeTIme : public engine::Component {
 public:
  float timeToArrive = 0.0f;  // seconds of game time

  void on_enable() override;

  void DisableObject();
};

}  // namespace hm::game
