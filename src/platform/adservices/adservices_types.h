#pragma once
// Registers the ad services' components.

namespace hm::engine {
class Registry;
}

namespace hm::adservices {

void register_adservices_types(engine::Registry& registry);

}  // namespace hm::adservices
