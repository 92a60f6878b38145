#include "ui/MoveUiElemetToCorners.h"

#include "platform/engine/game_object.h"
#include "platform/ui/tween.h"

namespace hm::game {

void MoveUiElemetToCorners::StartMove() {
  engine::GameObject* target = targetPosition.get();
  if (target == nullptr) return;
  ui::Tween::move_to(game_object(), target->transform().position(), timeToArrive);
}

void MoveUiElemetToCorners::fly_from(engine::Vec3 screen_point) {
  transform().set_position(screen_point);
  StartMove();
}

}  // namespace hm::game
