/*
 * Works out every frame whether a use press would achieve anything and switches the hint object to
 * match.
 */
#include "platform/fps/use_prompt.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/player_use.h"

namespace hm::fps {

void UsePrompt::start() {
  if (!player_use) player_use = world().find_first_of_type<PlayerUse>();
  show(false);
}

void UsePrompt::update() {
  PlayerUse* use = player_use.get();
  show(use != nullptr && use->can_use() && use->usable_in_reach() != nullptr);
}

void UsePrompt::show(const bool shown) {
  engine::GameObject* hint = prompt.get();
  // The state is compared first, so a steady hint is not set again every frame.
  if (hint != nullptr && hint->active_self() != shown) hint->set_active(shown);
}

}  // namespace hm::fps
