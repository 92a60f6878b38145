#include "ui/MoveUiElemetToCorners.h"

#include "platform/engine/game_object.h"
#include "platform/ui/tween.h"

namespace hm::game {

void MoveUiElemetToCorners::StartMove() {
  engine::GameObject* target = targetPosition.get();
  if (target == nullptr) return;
  ui::Tween::move_to(game_object(), target->transform().position(), timeToArrive);
}

}  // namespace hm::game
