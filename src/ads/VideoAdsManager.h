#pragma once
// The game's thin wrapper over the video ad service. Every copy starts the service with the game's
// identifier; the first is then kept for the run across scene loads, later copies retire at once.
// Results only write a log line: no video gives a reward.

#include <string>

#include "platform/adservices/ad_service_settings.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::adservices {
class VideoAdService;
}

namespace hm::game {

class VideoAdsManager : public engine::Component {
 public:
  // The service's game identifiers for the two stores; scene data (templates/ads.json) sets them.
  // Only the Android one reaches the service: the desktop build stands in for the phone build.
  std::string androidGameId;
  std::string iosGameId;
  bool testMode = false;  // test ads instead of live ones

  void awake() override;

  // Shows a video of `zone` if the service has one ready; "" means the service's default placement.
  void ShowAd(const std::string& zone);
  // Whether a video of the placement "video" is ready.
  bool HasVideoAd() const;

  static VideoAdsManager* Instance();  // the run's kept instance, or null
  // Back to the start of a run (no kept instance), for a new World in the same process (tests).
  static void ResetForNewRun() { VideoAdsInstance = {}; }

 private:
  void AdCallbackhandler(adservices::VideoResult result) const;
  static adservices::VideoAdService* service();

  // Untyped so that a handle left from another World can never be read as the wrong type.
  static inline engine::Handle<engine::Component> VideoAdsInstance;
};

}  // namespace hm::game
