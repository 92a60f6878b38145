#pragma once
// The interstitial ad service's component: the one the game's ad rotation holds a reference to.
// The first instance of a run is kept across scene loads; a copy in a later scene retires at its
// creation. When the kept one starts it requests the first interstitial and loads the top banner.
// Without ad services in the world it has nothing ready and does nothing.

#include "platform/engine/component.h"

namespace hm::adservices {

class InterstitialService;

class InterstitialAds : public engine::Component {
 public:
  void awake() override;
  void start() override;

  void request();
  bool has_ready() const;
  void show();

  bool kept() const { return kept_; }

 private:
  static InterstitialService* service();

  bool kept_ = false;  // this is the run's instance
};

}  // namespace hm::adservices
