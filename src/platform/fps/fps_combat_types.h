#pragma once
// Registers the framework's weapon and NPC components (weapons, inventory, pickups, explosives,
// mines, NPC brain and damage) so scene data can name them. register_fps_types calls it.

namespace hm::engine {
class Registry;
}

namespace hm::fps {

void register_fps_combat_types(engine::Registry& registry);

}  // namespace hm::fps
