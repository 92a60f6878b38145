#pragma once
// Registers the progress classes with the reflection registry.

#include "platform/engine/registry.h"

namespace hm::game {

void register_progress_types(engine::Registry& registry);

}  // namespace hm::game
