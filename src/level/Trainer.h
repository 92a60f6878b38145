#pragma once
// A tutorial zone: while the player stands in it, the pause button and (2 seconds later) the item
// panel play their attention animations and the tutorial canvas shows. Leaving removes the zone for
// good, and with it an item-panel animation still waiting.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"

namespace hm::game {

class Trainer : public engine::Component {
 public:
  engine::ObjectHandle CanvasUnder;  // shown while the player is inside

  void on_trigger_enter(const engine::Contact& other) override;
  void on_trigger_exit(const engine::Contact& other) override;

  static constexpr float kItemPanelDelay = 2.0f;  // seconds of game time after the pause button

 private:
  engine::Sequence AnimateItemPanel();
};

}  // namespace hm::game
