#pragma once
// Registers the UI components (widgets, layout, tween) with their scene fields and operations.

namespace hm::engine {
class Registry;
}

namespace hm::ui {

void register_ui_types(engine::Registry& registry);

}  // namespace hm::ui
