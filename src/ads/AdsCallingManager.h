#pragma once
// The ad rotation. Each showAdds shows at most one full-screen ad, trying the interstitial first on
// one call and the video first on the next, falling back to the other service; the order alternates
// for the whole run, whether or not an ad was shown, and survives scene loads. It also builds the
// analytics labels of level events (a prefix and the level number).
//
// The first instance of a run is kept across scene loads; a copy in a later scene retires at its
// creation, before any first frame, so a look-up of the first live AdsCallingManager finds the kept
// one (the screen fade's hook, UI_Controller, the main menu, TestSceneAdsCalling).

#include <string>

#include "ads/VideoAdsManager.h"
#include "platform/adservices/interstitial_ads.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class AdsCallingManager : public engine::Component {
 public:
  engine::Handle<adservices::InterstitialAds> interstitialAds;  // must be set; kept across loads too
  engine::Handle<VideoAdsManager> videoAds;                     // must be set; kept across loads too
  std::string logstring;                                        // the latest analytics label

  void awake() override;
  void start() override;

  void showAdds();
  void showChartBoost();  // one video-first try; the rotation is left alone

  void LsAnalytics(int SelectedLevel);
  void BacktoMainMenuAnalytics(int SelectedLevel);
  void LevelPauseAnalytics(int SelectedLevel);
  void LevelFailAnalytics(int SelectedLevel);
  void LevelWinAnalytics(int SelectedLevel);
  void NextLevelAnalytics(int SelectedLevel);

  static AdsCallingManager* Instance();  // the run's kept instance, or null
  // Back to the start of a run (interstitial first, no kept instance), for a new World in the same
  // process (tests). A real run starts there anyway: nothing of the rotation is saved.
  static void ResetForNewRun();

 private:
  void InterstitialFirst();
  void VideoAdFirst();
  bool interstitial_ready() const;
  bool video_ready() const;
  void request_interstitial();
  void label(std::string_view prefix, int level);

  static inline int addnum = 0;  // 0: the next showAdds tries the interstitial first
  // Untyped so that a handle left from another World can never be read as the wrong type.
  static inline engine::Handle<engine::Component> AdsInstance;
};

}  // namespace hm::game
