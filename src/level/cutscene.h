#pragma once
// Keeps a cutscene camera or prop facing an enemy, every frame.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class cutscene : public engine::Component {
 public:
  engine::ObjectHandle enemy;  // what to face

  void update() override;
};

}  // namespace hm::game
