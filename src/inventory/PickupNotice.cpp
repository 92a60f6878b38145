/*
 * Keeps one HUD line up until a game-time deadline, which update() checks and Show() sets anew, so
 * a line stays while game time stands still.
 */
#include "inventory/PickupNotice.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace hm::game {

void PickupNotice::start() {
  if (!text) text = game_object().get_component<ui::Text>();
}

void PickupNotice::update() {
  if (hide_at_ < 0.0f || world().clock().time() < hide_at_) return;
  hide_at_ = -1.0f;
  if (ui::Text* shown = text.get()) shown->set_text({});
}

void PickupNotice::Show(const std::string& line) {
  // Show may come before start() has run, so the text is looked up here too.
  if (!text) start();
  ui::Text* shown = text.get();
  if (shown == nullptr) return;
  shown->set_text(line);
  hide_at_ = world().clock().time() + shownSeconds;
}

PickupNotice* PickupNotice::find(const engine::World& world) {
  return world.find_first_of_type<PickupNotice>();
}

}  // namespace hm::game
