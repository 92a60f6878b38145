#include "ads/ads_types.h"

#include "ads/AdsCallingManager.h"
#include "ads/TestSceneAdsCalling.h"
#include "ads/VideoAdsManager.h"
#include "platform/adservices/adservices_types.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_hooks.h"

namespace hm::game {

void register_ads_types(engine::Registry& registry) {
  adservices::register_adservices_types(registry);

  registry.component<AdsCallingManager>("AdsCallingManager")
      .field("interstitialAds", &AdsCallingManager::interstitialAds)
      .field("videoAds", &AdsCallingManager::videoAds)
      .field("logstring", &AdsCallingManager::logstring)
      .operation("showAdds", &AdsCallingManager::showAdds)
      .operation("showChartBoost", &AdsCallingManager::showChartBoost)
      .operation("LsAnalytics", &AdsCallingManager::LsAnalytics)
      .operation("BacktoMainMenuAnalytics", &AdsCallingManager::BacktoMainMenuAnalytics)
      .operation("LevelPauseAnalytics", &AdsCallingManager::LevelPauseAnalytics)
      .operation("LevelFailAnalytics", &AdsCallingManager::LevelFailAnalytics)
      .operation("LevelWinAnalytics", &AdsCallingManager::LevelWinAnalytics)
      .operation("NextLevelAnalytics", &AdsCallingManager::NextLevelAnalytics);

  registry.component<VideoAdsManager>("VideoAdsManager")
      .field("androidGameId", &VideoAdsManager::androidGameId)
      .field("iosGameId", &VideoAdsManager::iosGameId)
      .field("testMode", &VideoAdsManager::testMode)
      .operation("ShowAd", &VideoAdsManager::ShowAd);

  registry.component<TestSceneAdsCalling>("TestSceneAdsCalling")
      .field("adsmanager", &TestSceneAdsCalling::adsmanager)
      .operation("ShowAds", &TestSceneAdsCalling::ShowAds)
      .operation("GoToNextScene", &TestSceneAdsCalling::GoToNextScene);

  fps::game_hooks().ads_manager = []() -> engine::Component* {
    return engine::World::has_current() ? engine::World::current().find_first_of_type<AdsCallingManager>()
                                        : nullptr;
  };
}

}  // namespace hm::game
