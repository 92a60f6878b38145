#pragma once
// Registers the physics components (bodies, colliders, the character controller, 2D boxes) so scene
// data can name them.

namespace hm::engine {
class Registry;
}

namespace hm::physics {

void register_physics_types(engine::Registry& registry);

}  // namespace hm::physics
