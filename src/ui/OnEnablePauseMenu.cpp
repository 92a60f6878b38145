/*
 * Looks up the scene's GamePlayHud on enabling when none is held, and again at start regardless.
 */
#include "ui/OnEnablePauseMenu.h"

#include "platform/engine/world.h"
#include "ui/GamePlayHud.h"

namespace hm::game {

void OnEnablePauseMenu::on_enable() {
  if (!gamePlayHud) gamePlayHud = world().find_first_of_type<GamePlayHud>();
}

void OnEnablePauseMenu::start() {
  gamePlayHud = world().find_first_of_type<GamePlayHud>();
}

}  // namespace hm::game
