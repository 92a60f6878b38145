#pragma once
// Registers the HUD, dialogue and panel components (their scene fields and the operations that
// controls, animation events and event lists call) and wires the framework's HUD hook.

#include "platform/engine/registry.h"

namespace hm::game {

void register_game_ui_types(engine::Registry& registry);

}  // namespace hm::game
