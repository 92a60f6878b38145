/*
 * Tweens the element to its target and hides the picture on landing; without a target, nothing
 * starts.
 */
#include "ui/MoveUiElemetToCorners.h"

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/tween.h"

namespace hm::game {

void MoveUiElemetToCorners::StartMove() {
  engine::GameObject* target = targetPosition.get();
  if (target == nullptr) return;
  const engine::Handle<ui::Image> picture = game_object().get_component<ui::Image>();
  if (ui::Image* shown = picture.get()) shown->set_enabled(true);
  // The callback holds a handle, not a pointer, because the Image may be gone by arrival.
  ui::Tween::move_to(game_object(), target->transform().position(), timeToArrive, ui::Tween::kDefaultEasing,
                     [picture] {
                       if (ui::Image* landed = picture.get()) landed->set_enabled(false);
                     });
}

void MoveUiElemetToCorners::fly_from(engine::Vec3 screen_point) {
  transform().set_position(screen_point);
  // Runs after the placement, so the flight begins at screen_point.
  StartMove();
}

}  // namespace hm::game
