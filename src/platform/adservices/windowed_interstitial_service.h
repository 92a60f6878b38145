#pragma once
// The interstitial service of a windowed run: the headless service's timing, with a full-screen
// placeholder while an interstitial shows (it closes itself) and the banner strip once loaded.

#include "platform/adservices/ad_placeholder.h"
#include "platform/adservices/headless_interstitial_service.h"

namespace hm::adservices {

class WindowedInterstitialService final : public HeadlessInterstitialService {
 public:
  explicit WindowedInterstitialService(InterstitialSettings settings = windowed_interstitial_settings());

  void present() const override;

 private:
  AdPlaceholder placeholder_;
};

}  // namespace hm::adservices
