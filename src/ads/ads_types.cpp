/*
 * Makes the ad components known to the engine by name, tying each type, its public fields and its
 * callable operations to strings in the registry passed in. The platform's ad service types are
 * registered first, then the game's own components. The final step leaves the registry alone and
 * stores a lookup callback in the shared fps hooks, through which the first-person framework gets
 * at the ads manager as a plain engine component.
 */
#include "ads/ads_types.h"

#include "ads/AdsCallingManager.h"
#include "ads/ChartboostManager.h"
#include "ads/TestSceneAdsCalling.h"
#include "ads/VideoAdsManager.h"
#include "ads/jsonParsing.h"
#include "platform/adservices/adservices_types.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_hooks.h"

namespace hm::game {

void register_ads_types(engine::Registry& registry) {
  adservices::register_adservices_types(registry);

  // Each string stands apart from its member pointer: renaming a C++ member stops the build here,
  // while editing a string still compiles and changes the name under which the member is
  // registered.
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

  // The operation is spelled showchartBoost here but showChartBoost on AdsCallingManager; the two
  // names differ in case and are not interchangeable.
  registry.component<ChartboostManager>("ChartboostManager")
      .field("serverlink", &ChartboostManager::serverlink)
      .field("ChartboostImageLink", &ChartboostManager::ChartboostImageLink)
      .field("ChartboostSecondImageLink", &ChartboostManager::ChartboostSecondImageLink)
      .field("ChartboostImage", &ChartboostManager::ChartboostImage)
      .field("GameURL", &ChartboostManager::GameURL)
      .field("ChartboostBg", &ChartboostManager::ChartboostBg)
      .field("isImageDownloaded", &ChartboostManager::isImageDownloaded)
      .field("firstChartboostImageFlag", &ChartboostManager::firstChartboostImageFlag)
      .field("cont", &ChartboostManager::cont)
      .field("LinksArray", &ChartboostManager::LinksArray)
      .operation("showchartBoost", &ChartboostManager::showchartBoost)
      .operation("GoToPlayStore", &ChartboostManager::GoToPlayStore)
      .operation("CloseChartBoost", &ChartboostManager::CloseChartBoost);

  // The class passes "showIcons" and the ChangeGame names as strings to its delayed calls, so the
  // spellings here and there must stay equal. For example, ChangeGame3 schedules "ChangeGame1" to
  // close the cycle of three.
  registry.component<jsonParsing>("jsonParsing")
      .field("ServerUrlForLinks", &jsonParsing::ServerUrlForLinks)
      .field("LinksArray", &jsonParsing::LinksArray)
      .field("Game1UrlWithoutInternet", &jsonParsing::Game1UrlWithoutInternet)
      .field("Game2UrlWithoutInternet", &jsonParsing::Game2UrlWithoutInternet)
      .field("Game3UrlWithoutInternet", &jsonParsing::Game3UrlWithoutInternet)
      .field("Game4UrlWithoutInternet", &jsonParsing::Game4UrlWithoutInternet)
      .field("Game5UrlWithoutInternet", &jsonParsing::Game5UrlWithoutInternet)
      .field("GameImagesURLs", &jsonParsing::GameImagesURLs)
      .field("GameImageArray", &jsonParsing::GameImageArray)
      .field("IconObject", &jsonParsing::IconObject)
      .field("GenaricURL", &jsonParsing::GenaricURL)
      .field("imagesCont", &jsonParsing::imagesCont)
      .operation("showIcons", &jsonParsing::showIcons)
      .operation("ShowGame", &jsonParsing::ShowGame)
      .operation("HideIcons", &jsonParsing::HideIcons)
      .operation("DownloadImagesHandler", &jsonParsing::DownloadImagesHandler)
      .operation("ChangeGame1", &jsonParsing::ChangeGame1)
      .operation("ChangeGame2", &jsonParsing::ChangeGame2)
      .operation("ChangeGame3", &jsonParsing::ChangeGame3)
      .operation("ChangeGame4", &jsonParsing::ChangeGame4)
      .operation("ChangeGame5", &jsonParsing::ChangeGame5);

  // The lambda captures nothing and searches the current world afresh on each call, so the hook
  // keeps no component pointer that could outlive a world. With no current world it returns null,
  // which callers must expect. Assigning here replaces whatever ads_manager held before.
  fps::game_hooks().ads_manager = []() -> engine::Component* {
    return engine::World::has_current() ? engine::World::current().find_first_of_type<AdsCallingManager>()
                                        : nullptr;
  };
}

}  // namespace hm::game
