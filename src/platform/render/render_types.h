#pragma once
// Registers the render module's component types and their scene-data fields.

namespace hm::engine {
class Registry;
}

namespace hm::render {

void register_render_types(engine::Registry& registry);

}  // namespace hm::render
