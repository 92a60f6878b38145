#include "level/level_types.h"

#include "level/LevelController.h"
#include "level/PlayerReferences.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_hooks.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/UI_Controller.h"

namespace hm::game {

void register_level_types(engine::Registry& registry) {
  registry.component<PlayerReferences>("PlayerReferences")
      .field("player", &PlayerReferences::player)
      .field("HeadShotImage", &PlayerReferences::HeadShotImage)
      .field("environmentCamera", &PlayerReferences::environmentCamera)
      .field("weaponCamera", &PlayerReferences::weaponCamera)
      .field("backButton", &PlayerReferences::backButton)
      .field("ItemPanel", &PlayerReferences::ItemPanel)
      .field("pauseButton", &PlayerReferences::pauseButton)
      .field("coinsText", &PlayerReferences::coinsText)
      .field("checkPointArrived", &PlayerReferences::checkPointArrived)
      .field("shootButton", &PlayerReferences::shootButton)
      .field("gernadeButton", &PlayerReferences::gernadeButton)
      .field("uiController", &PlayerReferences::uiController);

  registry.component<LevelController>("LevelController")
      .field("dependOnCutScene", &LevelController::dependOnCutScene)
      .field("cutSceneTime", &LevelController::cutSceneTime)
      .field("cutScene", &LevelController::cutScene)
      .field("afterCutScene", &LevelController::afterCutScene)
      .field("dependOnFinalPointArrival", &LevelController::dependOnFinalPointArrival)
      .field("dependOnChat", &LevelController::dependOnChat)
      .field("isObjectiveOnStart", &LevelController::isObjectiveOnStart)
      .field("objectString", &LevelController::objectString)
      .field("totalChatCounts", &LevelController::totalChatCounts)
      .field("dependOnZombiesKill", &LevelController::dependOnZombiesKill)
      .field("dependOnPickups", &LevelController::dependOnPickups)
      .field("itemsToPickCount", &LevelController::itemsToPickCount)
      .field("playerPosition", &LevelController::playerPosition)
      .field("gameEndTheme", &LevelController::gameEndTheme)
      .field("isSliderNeeded", &LevelController::isSliderNeeded)
      .field("zombieWaveSlider", &LevelController::zombieWaveSlider)
      .field("maxZombies", &LevelController::maxZombies)
      .field("no_of_zombies", &LevelController::no_of_zombies)
      .operation("EnemyKilled", &LevelController::EnemyKilled)
      .operation("UpdateSlider", &LevelController::UpdateSlider)
      .operation("OneTaskCompleted", &LevelController::OneTaskCompleted)
      .operation("nextscene", &LevelController::nextscene)
      // Bindings pass the wait; the final-point trigger calls the no-argument form in code.
      .operation("FinalPositionArrived",
                 static_cast<void (LevelController::*)(float)>(&LevelController::FinalPositionArrived))
      .operation("ChatLevelComplete", &LevelController::ChatLevelComplete)
      .operation("LevelWin", &LevelController::LevelWin)
      .operation("LevelFailed", &LevelController::LevelFailed);

  fps::game_hooks().level_controller = []() -> engine::Component* {
    return engine::World::has_current() ? engine::World::current().find_first_of_type<LevelController>()
                                        : nullptr;
  };
}

}  // namespace hm::game
