#pragma once
// Registers the combat components: body-part damage, kill rewards and the kill statistic.

#include "platform/engine/registry.h"

namespace hm::game {

void register_combat_types(engine::Registry& registry);

}  // namespace hm::game
