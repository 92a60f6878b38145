/*
 * Connects a scene component to the current world's interstitial service. awake() settles which
 * instance stays, start() makes the first requests, and the other calls are forwarded. The service
 * is looked up on every call, so no pointer to it is held between calls.
 */
#include "platform/adservices/interstitial_ads.h"

#include "platform/adservices/ad_services_system.h"
#include "platform/adservices/retire_duplicate.h"
#include "platform/engine/world.h"

namespace hm::adservices {

// The kept instance is whichever claimed the place first in this world; a later copy finds it.
void InterstitialAds::awake() {
  for (const InterstitialAds* other : world().find_all_of_type<InterstitialAds>()) {
    // Testing kept_ rather than mere presence lets one of two copies in the same scene stay: when
    // the first awakes, neither is kept yet.
    if (other != this && other->kept_) {
      retire_duplicate(*this);
      return;
    }
  }
  kept_ = true;
  world().keep_across_scene_loads(game_object());
}

void InterstitialAds::start() {
  if (InterstitialService* interstitial = service()) {
    interstitial->request();
    interstitial->load_top_banner();
  }
}

void InterstitialAds::request() {
  if (InterstitialService* interstitial = service()) interstitial->request();
}

bool InterstitialAds::has_ready() const {
  const InterstitialService* interstitial = service();
  return interstitial != nullptr && interstitial->has_ready();
}

void InterstitialAds::show() {
  if (InterstitialService* interstitial = service()) interstitial->show();
}

InterstitialService* InterstitialAds::service() {
  AdServicesSystem* system = AdServicesSystem::current();
  return system != nullptr ? &system->interstitial() : nullptr;
}

}  // namespace hm::adservices
