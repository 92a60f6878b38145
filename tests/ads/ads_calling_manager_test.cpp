// The ad rotation: which service is tried first on each call, the fall-back to the other, the one
// new interstitial request when nothing is ready, the analytics labels, and the instances a later
// scene's copies leave alone.

#include "ads/ads_fixture.h"

namespace hm::game::testing {
namespace {

// Drives the ad rotation through the kept calling manager and reads the outcome from the recording
// services and the captured log. Loading a scene comes first, because the manager instance that
// the tests call is created by it. A `showAdds` call logs which service has its turn, tries that
// one and falls back to the other. The turn is kept while scenes change; `showChartBoost` logs and
// shows video first without using up a turn, which is why two "video first" lines end the expected
// list. The remaining tests cover a world without services, the copies built by a second scene,
// and the analytics labels.
TEST_F(AdsFixture, ShowAddsAlternatesFromInterstitialFirstAndKeepsItsPlaceAcrossSceneLoads) {
  with_services();
  interstitial->ready = true;
  video->ready = true;
  load("MainMenu");

  ads().showAdds();
  ads().showAdds();
  load("GamePlay");
  ads().showAdds();
  ads().showChartBoost();
  ads().showAdds();

  EXPECT_EQ(order_lines(),
            (std::vector<std::string>{"Ads: interstitial first", "Ads: video first",
                                      "Ads: interstitial first", "Ads: video first", "Ads: video first"}));
  EXPECT_EQ(interstitial->shows, 2);
  EXPECT_EQ(video->shown.size(), 3u);
}

// One row holds the readiness of both services at the measured call and the changes that call must
// cause. The counts are differences made by that call, not totals since the scene was loaded.
struct FallbackCase {
  const char* name;
  bool video_first;  // the call is the second of the run
  bool interstitial_ready;
  bool video_ready;
  int interstitial_shows;
  int video_shows;
  int new_requests;  // interstitial requests the call leaves behind
};

class AdsFallback : public AdsFixture, public ::testing::WithParamInterface<FallbackCase> {};

// The rotation has no setter, so the video-first rows spend one call while neither service is
// ready. That moves the turn on without showing anything, so `video->shown` is still empty when
// the measured call starts and needs no baseline.
TEST_P(AdsFallback, ShowsAtMostOneAdAndRequestsAnInterstitialWhenNoneWasReady) {
  const FallbackCase& c = GetParam();
  with_services();
  load("MainMenu");
  if (c.video_first) ads().showAdds();
  // Taken after the warm-up call, because loading the scene and a call that finds nothing ready
  // both add interstitial requests.
  const int requests_before = interstitial->requests;
  const int shows_before = interstitial->shows;
  interstitial->ready = c.interstitial_ready;
  video->ready = c.video_ready;

  ads().showAdds();

  EXPECT_EQ(interstitial->shows - shows_before, c.interstitial_shows);
  EXPECT_EQ(static_cast<int>(video->shown.size()), c.video_shows);
  EXPECT_EQ(interstitial->requests - requests_before, c.new_requests);
  // The guard keeps `back()` away from an empty list in the rows that expect no video. The
  // placement must be the explicit "video", not the service default.
  if (c.video_shows > 0) {
    EXPECT_EQ(video->shown.back(), std::optional<std::string>("video"));
  }
}

// The request follows from trying an interstitial that is not ready, even if a video is then
// shown: "InterstitialFirstOnlyVideo" expects one video and one request. With video first and
// ready, the interstitial is not reached, so "VideoFirstOnlyVideo" expects no request.
INSTANTIATE_TEST_SUITE_P(
    Orders, AdsFallback,
    ::testing::Values(FallbackCase{"InterstitialFirstBothReady", false, true, true, 1, 0, 0},
                      FallbackCase{"InterstitialFirstOnlyVideo", false, false, true, 0, 1, 1},
                      FallbackCase{"InterstitialFirstNothingReady", false, false, false, 0, 0, 1},
                      FallbackCase{"VideoFirstBothReady", true, true, true, 0, 1, 0},
                      FallbackCase{"VideoFirstOnlyInterstitial", true, true, false, 1, 0, 0},
                      FallbackCase{"VideoFirstOnlyVideo", true, false, true, 0, 1, 0},
                      FallbackCase{"VideoFirstNothingReady", true, false, false, 0, 0, 1}),
    [](const ::testing::TestParamInfo<FallbackCase>& param) { return std::string(param.param.name); });

// The order line is logged and the turn moves on even though no service can answer, and the
// readiness question gives false.
TEST_F(AdsFixture, WithoutAdServicesTheRotationShowsNothingAndStillAdvances) {
  load("MainMenu");
  ads().showAdds();
  ads().showAdds();
  EXPECT_EQ(order_lines(), (std::vector<std::string>{"Ads: interstitial first", "Ads: video first"}));
  EXPECT_FALSE(ads().videoAds->HasVideoAd());
}

TEST_F(AdsFixture, TheKeptInstancesServeLaterScenesWhileTheirCopiesOnlyStartTheVideoServiceAndGo) {
  with_services();
  load("MainMenu");
  AdsCallingManager* kept = AdsCallingManager::Instance();
  VideoAdsManager* kept_video = VideoAdsManager::Instance();
  const int requests_after_start = interstitial->requests;
  EXPECT_EQ(requests_after_start, 2) << "the manager's first frame and the interstitial component's";

  // Loads without the frame that `load()` would add, so the searches below look at the world
  // before the copies have had a first frame.
  ASSERT_TRUE(world.load_scene_now("GamePlay"));
  EXPECT_EQ(AdsCallingManager::Instance(), kept);
  EXPECT_EQ(world.find_first_of_type<AdsCallingManager>(), kept) << "copies are out of every search at once";
  EXPECT_EQ(world.find_all_of_type<AdsCallingManager>().size(), 1u);
  EXPECT_EQ(world.find_all_of_type<adservices::InterstitialAds>().size(), 1u);
  frame();
  EXPECT_EQ(VideoAdsManager::Instance(), kept_video);
  // Both identifiers appear because the copy in the second scene still initialises the video
  // service with its own game id before it goes.
  EXPECT_EQ(video->initialized_with, (std::vector<std::string>{"menu-game", "level-game"}));
  EXPECT_EQ(interstitial->requests, requests_after_start) << "a copy never reaches its first frame";
  // Counts objects by name instead of searching for components: the searches already leave the
  // copy out before this frame, so they could not show that its object is really gone.
  int managers = 0;
  for (const GameObject* object : world.all_objects())
    managers += object->name() == "AdsCallingManager" ? 1 : 0;
  EXPECT_EQ(managers, 1) << "the copy's object is destroyed at the end of its first frame";
}

// `logstring` holds the latest label alone, as each call replaces the text. Zero, two-digit and
// negative levels go in as plain decimal numbers, so -3 gives "lvl_Win_-3".
TEST_F(AdsFixture, LabelsAreThePrefixFollowedByTheLevelNumber) {
  load("MainMenu");
  struct LabelCase {
    void (AdsCallingManager::*operation)(int);
    int level;
    const char* label;
  };
  const LabelCase cases[] = {
      {&AdsCallingManager::LsAnalytics, 7, "Play_mm_level_7"},
      {&AdsCallingManager::BacktoMainMenuAnalytics, 7, "Home_Pressed_at_Lvl7"},
      {&AdsCallingManager::LevelPauseAnalytics, 7, "lvl_Pause_at_7"},
      {&AdsCallingManager::LevelFailAnalytics, 7, "lvl_Fail_7"},
      {&AdsCallingManager::LevelWinAnalytics, 7, "lvl_Win_7"},
      {&AdsCallingManager::NextLevelAnalytics, 7, "Next_Lvl_7"},
      {&AdsCallingManager::LevelFailAnalytics, 0, "lvl_Fail_0"},
      {&AdsCallingManager::BacktoMainMenuAnalytics, 12, "Home_Pressed_at_Lvl12"},
      {&AdsCallingManager::LevelWinAnalytics, -3, "lvl_Win_-3"},
  };
  EXPECT_EQ(ads().logstring, "");
  for (const LabelCase& c : cases) {
    (ads().*c.operation)(c.level);
    EXPECT_EQ(ads().logstring, c.label);
  }
  // Reaches the method by its registered name with a boxed argument, which must have the same
  // effect as the direct calls above.
  ASSERT_TRUE(ads().call("NextLevelAnalytics", engine::Value(19)));
  EXPECT_EQ(ads().logstring, "Next_Lvl_19");
}

}  // namespace
}  // namespace hm::game::testing
