#pragma once
// Registers the first-person framework's components (player, look, camera rig, weapon pivot, use,
// screen fade, and the weapons and NPCs) so scene data can name them.

namespace hm::engine {
class Registry;
}

namespace hm::fps {

void register_fps_types(engine::Registry& registry);

}  // namespace hm::fps
