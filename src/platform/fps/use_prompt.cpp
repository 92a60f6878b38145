#include "platform/fps/use_prompt.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/player_use.h"
#include "platform/fps/player_vitals.h"

namespace hm::fps {

void UsePrompt::start() {
  if (!player_use) player_use = world().find_first_of_type<PlayerUse>();
  show(false);
}

void UsePrompt::update() {
  PlayerUse* use = player_use.get();
  bool shown = use != nullptr && use->enabled() && use->game_object().active_in_hierarchy() &&
               world().clock().time_scale() > 0.0f;
  if (shown) {
    const auto* vitals = use->game_object().get_component<PlayerVitals>();
    shown = (vitals == nullptr || !vitals->is_dead()) && use->usable_in_reach() != nullptr;
  }
  show(shown);
}

void UsePrompt::show(const bool shown) {
  engine::GameObject* hint = prompt.get();
  if (hint != nullptr && hint->active_self() != shown) hint->set_active(shown);
}

}  // namespace hm::fps
