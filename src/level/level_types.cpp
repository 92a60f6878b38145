/*
 * Ties names used outside the C++ code to members of the level components. A single function opens
 * an entry per type in the registry it is given, then chains pairs of a string and a member
 * pointer onto that entry: fields for data, operations for calls. A member left out of its chain
 * cannot be reached by name through these entries. The last step is of another kind: it stores a
 * callback in the framework's hooks, which searches the current world when it is called.
 */
#include "level/level_types.h"

#include "level/CollidePlayerUnderScene.h"
#include "level/DistanceIdentifier.h"
#include "level/EdgeClimbTriggerActivate.h"
#include "level/FinalPointAndOtherConditions.h"
#include "level/GameReferences.h"
#include "level/LevelController.h"
#include "level/OffScreenEnemyPointer.h"
#include "level/OnTriggerReaction.h"
#include "level/PlayerPositionsFreeMode.h"
#include "level/PlayerReferences.h"
#include "level/Respawn.h"
#include "level/Trainer.h"
#include "level/animing.h"
#include "level/arrowpoint.h"
#include "level/cutscene.h"
#include "level/playcutscene.h"
#include "level/zombiecontroller.h"
#include "platform/animation/animator.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/npc_brain.h"
#include "platform/fps/player_vitals.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hm::game {

// The strings are the outside names, so a member may be renamed in C++ while its string stays, but
// a changed string no longer matches the scenes and bindings that use it. In the GameReferences
// block, three accessors go through lambdas because their results need a dynamic_cast to
// engine::Component*: the screen interfaces in level_ui.h do not derive from Component, so the
// cast crosses over to the implementing object's Component base. A null result stays null through
// the cast, and the unary plus turns each lambda into a plain function pointer.
void register_level_types(engine::Registry& registry) {
  // The scene references registry, for scenarios and tools: each answer is the component it found, or
  // nothing when the scene has none.
  registry.static_class<GameReferences>("GameReferences")
      .operation("LocalPlayer", &GameReferences::LocalPlayer)
      .operation(
          "UIController", +[]() { return dynamic_cast<engine::Component*>(GameReferences::UIController()); })
      .operation("Weapon_Assigner", &GameReferences::Weapon_Assigner)
      .operation(
          "_MoveUiElemetToCorners",
          +[]() { return dynamic_cast<engine::Component*>(GameReferences::_MoveUiElemetToCorners()); })
      .operation("_MainCamera", &GameReferences::_MainCamera)
      .operation(
          "_GamePlayHud", +[]() { return dynamic_cast<engine::Component*>(GameReferences::_GamePlayHud()); })
      .operation("_PlayerReferences", &GameReferences::_PlayerReferences)
      .operation("GoldPickedUp", &GameReferences::GoldPickedUp);

  // This entry has fields but no operations: it makes the scene's player and HUD references
  // settable by name and offers nothing to call.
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

  // FinalPositionArrived is overloaded, so its bare address would be ambiguous; the static_cast
  // picks the form that takes a float. An overload added to another operation in this chain would
  // need the same cast there. Besides its fields and operations, the entry hands over
  // check_references, which in this function only OnTriggerReaction does as well.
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
      .operation("LevelFailed", &LevelController::LevelFailed)
      .references(&LevelController::check_references);

  // One name here differs from its member: ShowChatContinuesly leads to StartShowChatContinuesly.
  // Pointing it at the member of the same name would bypass the step that starts the run as a
  // sequence.
  registry.component<OnTriggerReaction>("OnTriggerReaction")
      .field("action", &OnTriggerReaction::action)
      .field("target", &OnTriggerReaction::target)
      .field("source", &OnTriggerReaction::source)
      .field("pointingarrow", &OnTriggerReaction::pointingarrow)
      .field("triggerCount", &OnTriggerReaction::triggerCount)
      .field("repeatTrigger", &OnTriggerReaction::repeatTrigger)
      .field("tagToTrigger", &OnTriggerReaction::tagToTrigger)
      .field("chatToShow", &OnTriggerReaction::chatToShow)
      .field("triggerRecoveryTime", &OnTriggerReaction::triggerRecoveryTime)
      .field("coinsCount", &OnTriggerReaction::coinsCount)
      .field("coinBarMesh", &OnTriggerReaction::coinBarMesh)
      .field("weaponNo", &OnTriggerReaction::weaponNo)
      .operation("DoActivateTrigger", &OnTriggerReaction::DoActivateTrigger)
      .operation("IncreaseTriggerCount", &OnTriggerReaction::IncreaseTriggerCount)
      .operation("TimeDestroyer", &OnTriggerReaction::TimeDestroyer)
      // Bound calls start the chat run as a sequence of the trigger, as its action does.
      .operation("ShowChatContinuesly", &OnTriggerReaction::StartShowChatContinuesly)
      .references(&OnTriggerReaction::check_references);

  // Holds settings only. The level's end is not bound through this entry; the callable
  // FinalPositionArrived belongs to LevelController.
  registry.component<FinalPointAndOtherConditions>("FinalPointAndOtherConditions")
      .field("tagToTrigger", &FinalPointAndOtherConditions::tagToTrigger)
      .field("loadNextScene", &FinalPointAndOtherConditions::loadNextScene)
      .field("horseCondition", &FinalPointAndOtherConditions::horseCondition);

  registry.component<Trainer>("Trainer").field("CanvasUnder", &Trainer::CanvasUnder);
  // Carries the moves_its_object mark, which in this function only cutscene shares. A component's
  // mark and what its code does to its own transform have to be kept in agreement.
  registry.component<DistanceIdentifier>("DistanceIdentifier")
      .moves_its_object()
      .field("DestinationPoint", &DistanceIdentifier::DestinationPoint);
  // The name alone is enough: the component has no settings, and its trigger callback is a virtual
  // function, so it needs no operation entry.
  registry.component<arrowpoint>("arrowpoint");
  registry.component<OffScreenEnemyPointer>("OffScreenEnemyPointer")
      .field("targetEnemy", &OffScreenEnemyPointer::targetEnemy)
      .field("keepClearOf", &OffScreenEnemyPointer::keepClearOf);

  // Onkill schedules the scene change with invoke("wait", ...), so the string "wait" here and the
  // one in playcutscene.cpp have to stay the same.
  registry.component<playcutscene>("playcutscene")
      .field("cutscene", &playcutscene::cutscene)
      .field("gameplay", &playcutscene::gameplay)
      .operation("Onkill", &playcutscene::Onkill)
      .operation("wait", &playcutscene::wait);
  // wait_swipeimage is scheduled by this name from on_trigger_enter, so both strings must change
  // together. The look controller's calls, show_swipe_left and release_tutorial, have no entry
  // because they arrive through the SwipeTutorialHook interface. The counter is run-time state and
  // is left out of the fields.
  registry.component<zombiecontroller>("zombiecontroller")
      .field("zombie", &zombiecontroller::zombie)
      .field("zombie_ai", &zombiecontroller::zombie_ai)
      .field("LeftSwipe", &zombiecontroller::LeftSwipe)
      .field("RigthSwipe", &zombiecontroller::RigthSwipe)
      .field("trackpad", &zombiecontroller::trackpad)
      .field("text", &zombiecontroller::text)
      .operation("wait_swipeimage", &zombiecontroller::wait_swipeimage)
      .operation("playgame", &zombiecontroller::playgame);
  // Marked with moves_its_object because update() rotates the component's own transform through
  // look_at.
  registry.component<cutscene>("cutscene").moves_its_object().field("enemy", &cutscene::enemy);
  // playcutscene registers a "wait" too; each name belongs to its component's entry, so the two do
  // not clash.
  registry.component<animing>("animing").field("falsse", &animing::falsse).operation("wait", &animing::wait);
  registry.component<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate")
      .field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
  registry.component<CollidePlayerUnderScene>("CollidePlayerUnderScene")
      .field("flag", &CollidePlayerUnderScene::flag);
  registry.component<Respawn>("Respawn").field("RespawnNode", &Respawn::RespawnNode);
  registry.component<PlayerPositionsFreeMode>("PlayerPositionsFreeMode")
      .field("positions", &PlayerPositionsFreeMode::positions);

  // The hook keeps a function, not a pointer to a controller, so a controller from a scene that
  // has since been replaced is not held here. The return type is spelled out because the hook
  // deals in engine::Component*, whereas the lookup yields the derived type.
  fps::game_hooks().level_controller = []() -> engine::Component* {
    // has_current() has to be tested before current() is used, as the hook may be called while no
    // world exists. Callers must expect null in that case.
    return engine::World::has_current() ? engine::World::current().find_first_of_type<LevelController>()
                                        : nullptr;
  };
}

}  // namespace hm::game
