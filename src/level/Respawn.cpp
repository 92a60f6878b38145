/*
 * Moves an entering object to the node's position, keeping its rotation, and does nothing when
 * either is missing.
 */
#include "level/Respawn.h"

#include "platform/engine/game_object.h"

namespace hm::game {

void Respawn::on_trigger_enter_2d(const engine::Contact& other) {
  engine::GameObject* entering = other.object.get();
  const engine::GameObject* node = RespawnNode.get();
  if (entering != nullptr && node != nullptr)
    entering->transform().set_position(node->transform().position());
}

}  // namespace hm::game
