/*
 * Stands between the game and the video service, which is looked up afresh for each use and may be
 * absent. awake() starts the service and settles which instance is kept; ShowAd() checks
 * readiness, hands over the request and returns, and the outcome arrives later in
 * AdCallbackhandler().
 */
#include "ads/VideoAdsManager.h"

#include <optional>
#include <string_view>

#include "platform/adservices/ad_services_system.h"
#include "platform/adservices/retire_duplicate.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace hm::game {

void VideoAdsManager::awake() {
  if (adservices::VideoAdService* video = service()) video->initialize(androidGameId, testMode);
  const VideoAdsManager* kept = Instance();
  // The service has already been started above, so a copy that retires here has still passed on
  // its identifier and test mode.
  if (kept != nullptr && kept != this) {
    adservices::retire_duplicate(*this);
    return;
  }
  VideoAdsInstance = engine::Handle<engine::Component>(this);
  world().keep_across_scene_loads(game_object());
}

void VideoAdsManager::ShowAd(const std::string& zone) {
  adservices::VideoAdService* video = service();
  if (video == nullptr) return;
  const adservices::Placement placement =
      zone.empty() ? adservices::Placement() : adservices::Placement(zone);
  adservices::VideoShowOptions options;
  // The result comes later; the manager may be gone by then, so it is reached through a handle.
  options.result_callback =
      [self = engine::Handle<VideoAdsManager>(this)](const adservices::VideoResult result) {
        if (const VideoAdsManager* manager = self.get()) manager->AdCallbackhandler(result);
      };
  // When nothing is ready the options are dropped and the callback never runs. The caller gets no
  // sign of it, so one that wants a fallback has to ask HasVideoAd() first.
  if (video->is_ready(placement)) video->show(placement, std::move(options));
}

bool VideoAdsManager::HasVideoAd() const {
  const adservices::VideoAdService* video = service();
  // This has to stay the same placement name that AdsCallingManager passes to ShowAd(), or its
  // readiness check would speak for a different video.
  return video != nullptr && video->is_ready(std::string_view("video"));
}

VideoAdsManager* VideoAdsManager::Instance() {
  // The cast gives null both for an empty handle and for a component of another type.
  return dynamic_cast<VideoAdsManager*>(VideoAdsInstance.get());
}

void VideoAdsManager::AdCallbackhandler(const adservices::VideoResult result) const {
  switch (result) {
    case adservices::VideoResult::finished:
      engine::Log::info("Ad Finished. Rewarding player...");
      break;
    case adservices::VideoResult::skipped:
      engine::Log::info("Ad skipped. Son, I am dissapointed in you");
      break;
    case adservices::VideoResult::failed:
      engine::Log::info("I swear this has never happened to me before");
      break;
  }
}

// Null when no ad services system is current; each caller tests for that before using the service.
adservices::VideoAdService* VideoAdsManager::service() {
  adservices::AdServicesSystem* system = adservices::AdServicesSystem::current();
  return system != nullptr ? &system->video() : nullptr;
}

}  // namespace hm::game
