/*
 * Picks an ad by what is ready at the moment of the call. start() requests the first interstitial,
 * and a call that finds none ready may request another, so that a later call can show it. The
 * rotation flag and the kept instance are static, so they outlive any single component, while the
 * service handles belong to the instance.
 */
#include "ads/AdsCallingManager.h"

#include "platform/adservices/retire_duplicate.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace hm::game {

void AdsCallingManager::awake() {
  const AdsCallingManager* kept = Instance();
  // A duplicate returns before it writes AdsInstance, so the handle goes on naming the first
  // instance.
  if (kept != nullptr && kept != this) {
    adservices::retire_duplicate(*this);
    return;
  }
  AdsInstance = engine::Handle<engine::Component>(this);
  world().keep_across_scene_loads(game_object());
}

// Once per run: the kept instance is the only one that reaches its first frame.
void AdsCallingManager::start() {
  request_interstitial();
}

// The flag flips whatever the attempt showed, so successive calls start with the interstitial, the
// video, the interstitial and so on.
void AdsCallingManager::showAdds() {
  if (addnum != 0) {
    VideoAdFirst();
    addnum = 0;
  } else {
    InterstitialFirst();
    addnum = 1;
  }
}

void AdsCallingManager::showChartBoost() {
  VideoAdFirst();
}

void AdsCallingManager::InterstitialFirst() {
  engine::Log::info("Ads: interstitial first");
  if (interstitial_ready()) {
    interstitialAds->show();
    return;
  }
  // Requested before the video is tried, so a new interstitial is on its way even when the video
  // fills in for it.
  request_interstitial();
  if (video_ready()) videoAds->ShowAd("video");
}

void AdsCallingManager::VideoAdFirst() {
  engine::Log::info("Ads: video first");
  if (video_ready()) {
    videoAds->ShowAd("video");
    return;
  }
  if (interstitial_ready()) {
    interstitialAds->show();
    return;
  }
  // Reached only when neither service has an ad; a video or interstitial shown above leaves
  // without a new request.
  request_interstitial();
}

// An unset handle counts as not ready. The callers rely on this: they go through interstitialAds
// without a null check once this returns true, and video_ready() does the same for videoAds.
bool AdsCallingManager::interstitial_ready() const {
  const adservices::InterstitialAds* interstitial = interstitialAds.get();
  return interstitial != nullptr && interstitial->has_ready();
}

bool AdsCallingManager::video_ready() const {
  const VideoAdsManager* video = videoAds.get();
  return video != nullptr && video->HasVideoAd();
}

void AdsCallingManager::request_interstitial() {
  if (adservices::InterstitialAds* interstitial = interstitialAds.get()) interstitial->request();
}

void AdsCallingManager::LsAnalytics(const int SelectedLevel) {
  label("Play_mm_level_", SelectedLevel);
}

void AdsCallingManager::BacktoMainMenuAnalytics(const int SelectedLevel) {
  label("Home_Pressed_at_Lvl", SelectedLevel);
}

void AdsCallingManager::LevelPauseAnalytics(const int SelectedLevel) {
  label("lvl_Pause_at_", SelectedLevel);
}

void AdsCallingManager::LevelFailAnalytics(const int SelectedLevel) {
  label("lvl_Fail_", SelectedLevel);
}

void AdsCallingManager::LevelWinAnalytics(const int SelectedLevel) {
  label("lvl_Win_", SelectedLevel);
}

void AdsCallingManager::NextLevelAnalytics(const int SelectedLevel) {
  label("Next_Lvl_", SelectedLevel);
}

// Replaces the previous label, so logstring holds only the latest one: LevelWinAnalytics(7) leaves
// "lvl_Win_7". Nothing is sent from here.
void AdsCallingManager::label(const std::string_view prefix, const int level) {
  logstring.assign(prefix);
  logstring += std::to_string(level);
}

AdsCallingManager* AdsCallingManager::Instance() {
  return dynamic_cast<AdsCallingManager*>(AdsInstance.get());
}

void AdsCallingManager::ResetForNewRun() {
  addnum = 0;
  AdsInstance = {};
}

}  // namespace hm::game
