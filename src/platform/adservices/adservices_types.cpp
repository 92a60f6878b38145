/*
 * Enters InterstitialAds in the engine's registry under the name "InterstitialAds".
 */
#include "platform/adservices/adservices_types.h"

#include "platform/adservices/interstitial_ads.h"
#include "platform/engine/registry.h"

namespace hm::adservices {

void register_adservices_types(engine::Registry& registry) {
  registry.component<InterstitialAds>("InterstitialAds");
}

}  // namespace hm::adservices
