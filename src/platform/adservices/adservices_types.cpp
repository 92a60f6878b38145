#include "platform/adservices/adservices_types.h"

#include "platform/adservices/interstitial_ads.h"

namespace hm::adservices {

void register_adservices_types(engine::Registry& registry) {
  register_interstitial_ads(registry);
}

}  // namespace hm::adservices
