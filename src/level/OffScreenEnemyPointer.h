#pragma once
// A pointer that keeps facing one enemy, every frame, while the enemy is set and alive.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class OffScreenEnemyPointer : public engine::Component {
 public:
  engine::ObjectHandle targetEnemy;

  void update() override;
};

}  // namespace hm::game
