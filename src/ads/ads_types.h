#pragma once
// Registers the ad rotation's components and wires the first-person framework's ad hook to the run's
// AdsCallingManager (the screen fade asks it for an ad when the death or restart fade is dark).

namespace hm::engine {
class Registry;
}

namespace hm::game {

void register_ads_types(engine::Registry& registry);

}  // namespace hm::game
