#pragma once
// Registers the animation components, their fields and by-name operations.

namespace hm::engine {
class Registry;
}

namespace hm::animation {

void register_animation_types(engine::Registry& registry);

}  // namespace hm::animation
