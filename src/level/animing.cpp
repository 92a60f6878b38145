/*
 * Starts the tutorial on the player's entry by switching HUD elements and a collider, then stops
 * the world clock after a delay.
 */
#include "level/animing.h"

#include "level/GameReferences.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"

namespace hm::game {

void animing::on_trigger_enter(const engine::Contact& other) {
  const engine::GameObject* entering = other.object.get();
  if (entering == nullptr || !entering->compare_tag("Player")) return;
  if (const LevelHud* hud = GameReferences::_GamePlayHud()) {
    if (engine::GameObject* tutorial = hud->tutorial_text().get()) tutorial->set_active(true);
    if (engine::GameObject* image = hud->aiming_image().get()) image->set_active(false);
  }
  // Switched off before the delay, so that walking in again cannot schedule a second freeze.
  if (physics::BoxCollider* collider = falsse.get()) collider->set_enabled(false);
  invoke("wait", kFreezeDelay);
}

void animing::wait() {
  world().clock().set_time_scale(0.0f);
}

}  // namespace hm::game
