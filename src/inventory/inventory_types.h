#pragma once
// Registers the weapon, shop and pickup components with their scene fields.

#include "platform/engine/registry.h"

namespace hm::game {

void register_inventory_types(engine::Registry& registry);

}  // namespace hm::game
