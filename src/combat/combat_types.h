#pragma once
// Registers the combat components: body-part damage and its helpers, kill rewards, the kill statistic,
// assisted shooting, NPC groups and companions, and the physics interactions.

#include "platform/engine/registry.h"

namespace hm::game {

void register_combat_types(engine::Registry& registry);

}  // namespace hm::game
