/*
 * Handles objects that fall out of the level, by two paths that both finish in RemoveFallen. A
 * trigger contact with the player or companion fails the level through the HUD, with triggerFlag
 * as the latch; a solid contact with the player asks the HUD to reload the scene and does not
 * consult that latch.
 */
#include "level/CollidePlayerUnderScene.h"

#include "level/GameReferences.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace hm::game {
namespace {

bool is_player_or_companion(const engine::GameObject& object) {
  return object.compare_tag("Player") || object.compare_tag("CompanionAI");
}

}  // namespace

void CollidePlayerUnderScene::on_trigger_enter(const engine::Contact& other) {
  engine::GameObject* fallen = other.object.get();
  if (fallen == nullptr) return;
  if (is_player_or_companion(*fallen) && !triggerFlag) {
    if (LevelHud* hud = GameReferences::_GamePlayHud()) hud->LevelFailed();
    triggerFlag = true;
  }
  RemoveFallen(*fallen);
}

void CollidePlayerUnderScene::on_collision_enter(const engine::Contact& other) {
  // A body may own several colliders, so its own object is preferred; the touched object serves
  // only when there is no body.
  engine::GameObject* fallen = other.body ? &other.body->game_object() : other.object.get();
  if (fallen == nullptr) return;
  if (fallen->compare_tag("Player")) {
    if (LevelHud* hud = GameReferences::_GamePlayHud()) hud->LoadCurrentSceneAsync();
  }
  RemoveFallen(*fallen);
}

void CollidePlayerUnderScene::RemoveFallen(engine::GameObject& fallen) const {
  if (flag || fallen.compare_tag("Weapon") || fallen.layer() == kSparedLayer) return;
  // The player and the companion carry the camera and the level's failure panel; they stay for it.
  if (is_player_or_companion(fallen)) return;
  // Callers run this last, because the object must not be used after it.
  world().destroy(fallen);
}

}  // namespace hm::game
