#include "level/OffScreenEnemyPointer.h"

#include "platform/engine/game_object.h"

namespace hm::game {

void OffScreenEnemyPointer::update() {
  if (const engine::GameObject* enemy = targetEnemy.get()) transform().look_at(enemy->transform().position());
}

}  // namespace hm::game
