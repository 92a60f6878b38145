#pragma once
// Registers the level-flow components (their scene fields and the operations that controls, animation
// events and event lists call) and wires the framework's level-controller hook.

#include "platform/engine/registry.h"

namespace hm::game {

void register_level_types(engine::Registry& registry);

}  // namespace hm::game
