/*
 * Turns its own object towards the enemy's current position on each update; an empty handle leaves
 * it as it was.
 */
#include "level/cutscene.h"

#include "platform/engine/game_object.h"

namespace hm::game {

void cutscene::update() {
  if (const engine::GameObject* target = enemy.get()) transform().look_at(target->transform().position());
}

}  // namespace hm::game
