#pragma once
// A waypoint marker: it hides itself for good once the player reaches it.

#include "platform/engine/component.h"

namespace hm::game {

class arrowpoint : public engine::Component {
 public:
  void on_trigger_enter(const engine::Contact& other) override;
};

}  // namespace hm::game
