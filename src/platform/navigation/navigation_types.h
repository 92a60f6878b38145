#pragma once
// Registers the navigation components, their fields and by-name operations.

namespace hm::engine {
class Registry;
}

namespace hm::navigation {

void register_navigation_types(engine::Registry& registry);

}  // namespace hm::navigation
