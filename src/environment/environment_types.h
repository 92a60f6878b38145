#pragma once
// Registers the environment components: baked-lighting groups and the small ambient behaviours.

#include "platform/engine/registry.h"

namespace hm::game {

void register_environment_types(engine::Registry& registry);

}  // namespace hm::game
