/*
 * Connects the interstitial and video services to the frame loop and picks the implementation each
 * run gets. The GUI pass draws from the services' state, while the end of the frame gives both the
 * same elapsed time, which is what moves their timers.
 */
#include "platform/adservices/ad_services_system.h"

#include <utility>

#include "platform/adservices/headless_interstitial_service.h"
#include "platform/adservices/headless_video_ad_service.h"
#include "platform/adservices/windowed_interstitial_service.h"
#include "platform/adservices/windowed_video_ad_service.h"
#include "platform/engine/world.h"

namespace hm::adservices {

// A null service is replaced by a headless one with default settings, so the accessors and frame
// hooks can dereference both pointers without a check.
AdServicesSystem::AdServicesSystem(std::unique_ptr<InterstitialService> interstitial,
                                   std::unique_ptr<VideoAdService> video)
    : interstitial_(interstitial ? std::move(interstitial) : std::make_unique<HeadlessInterstitialService>()),
      video_(video ? std::move(video) : std::make_unique<HeadlessVideoAdService>()) {}

AdServicesSystem* AdServicesSystem::current() {
  return engine::World::has_current() ? engine::World::current().find_system<AdServicesSystem>() : nullptr;
}

void AdServicesSystem::gui_pass(engine::World& /*world*/) {
  interstitial_->present();
  video_->present();
}

void AdServicesSystem::end_of_frame(engine::World& world) {
  // Unscaled time keeps loads and shows running at real speed when the game slows or stops its
  // scaled clock.
  const float real_seconds = world.clock().unscaled_delta_time();
  interstitial_->advance(real_seconds);
  video_->advance(real_seconds);
}

std::unique_ptr<InterstitialService> open_interstitial_service(const bool headless) {
  if (headless) return std::make_unique<HeadlessInterstitialService>();
  return std::make_unique<WindowedInterstitialService>();
}

std::unique_ptr<VideoAdService> open_video_ad_service(const bool headless) {
  if (headless) return std::make_unique<HeadlessVideoAdService>();
  return std::make_unique<WindowedVideoAdService>();
}

}  // namespace hm::adservices
