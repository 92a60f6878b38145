#pragma once
// On a loose limb: once the break shows it, the limb lies for a while and is then removed.

#include "platform/engine/component.h"

namespace hm::game {

class DestroyPartsAfterTime : public engine::Component {
 public:
  float timeToDestroy = 4.0f;  // seconds of game time after the limb appears

  void on_enable() override;
};

}  // namespace hm::game
