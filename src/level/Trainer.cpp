/*
 * Switches two HUD animators, found through PlayerReferences, as the player enters and leaves.
 * Entry turns the pause button's animator on at once, starts the delayed sequence for the item
 * panel and shows the canvas. Exit turns both animators off and destroys the zone.
 */
#include "level/Trainer.h"

#include "level/PlayerReferences.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace hm::game {
namespace {

bool is_player(const engine::Contact& other) {
  const engine::GameObject* object = other.object.get();
  return object != nullptr && object->compare_tag("Player");
}

void enable_animator(const engine::ObjectHandle& holder, bool enabled) {
  const engine::GameObject* object = holder.get();
  if (auto* animator = object != nullptr ? object->get_component<animation::Animator>() : nullptr)
    animator->set_enabled(enabled);
}

}  // namespace

void Trainer::on_trigger_enter(const engine::Contact& other) {
  if (!is_player(other)) return;
  if (const PlayerReferences* references = world().find_first_of_type<PlayerReferences>())
    enable_animator(references->pauseButton, true);
  start_sequence(AnimateItemPanel());
  if (engine::GameObject* canvas = CanvasUnder.get()) canvas->set_active(true);
}

void Trainer::on_trigger_exit(const engine::Contact& other) {
  if (!is_player(other)) return;
  if (const PlayerReferences* references = world().find_first_of_type<PlayerReferences>()) {
    enable_animator(references->pauseButton, false);
    // A player who leaves after 1 second does so before the sequence has enabled this animator;
    // turning it off regardless covers both cases.
    enable_animator(references->ItemPanel, false);
  }
  world().destroy(game_object());
}

engine::Sequence Trainer::AnimateItemPanel() {
  co_await engine::wait_seconds(kItemPanelDelay);
  // Searched for after the wait, since a pointer taken at entry could be stale by now.
  if (const PlayerReferences* references = world().find_first_of_type<PlayerReferences>())
    enable_animator(references->ItemPanel, true);
}

}  // namespace hm::game
