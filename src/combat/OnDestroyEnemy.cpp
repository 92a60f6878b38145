#include "combat/OnDestroyEnemy.h"

#include "level/LevelController.h"
#include "platform/engine/world.h"
#include "progress/player_pref_level_controllers.h"
#include "ui/GamePlayHud.h"

namespace hm::game {

void OnDestroyEnemy::start() {
  if (!levelController) levelController = world().find_first_of_type<LevelController>();
}

void OnDestroyEnemy::on_destroy() {
  // Saturating: a counter at the 32-bit limit stays there instead of overflowing.
  PlayerPrefLevelControllers::IncreaseTotalKills();
  if (!levelController) levelController = world().find_first_of_type<LevelController>();
  LevelController* controller = levelController.get();
  // A level being torn down together with its enemies has no tasks left to complete.
  if (controller == nullptr || controller->destroyed_pending()) return;
  if (controller->gamePlayHud && (controller->dependOnZombiesKill || controller->dependOnPickups))
    controller->OneTaskCompleted();
}

}  // namespace hm::game
