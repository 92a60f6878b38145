// The video wrapper: which placement reaches the service, the result lines, and a result that
// arrives after the manager is gone.

#include "ads/ads_fixture.h"

namespace hm::game::testing {
namespace {

// Follows a video request from the manager to the recording service and back. `ShowAd` asks
// whether the placement is ready and, if so, shows it with a result callback, which the recorder
// keeps until the test runs it. An empty placement reaches the service as none, while `HasVideoAd`
// asks for "video" by name. The callback writes one log line for the result and must do nothing
// once its manager has been destroyed.
TEST_F(AdsFixture, ShowAdPassesItsPlacementAndAnEmptyOneMeansTheDefault) {
  with_services();
  load("MainMenu");
  VideoAdsManager& manager = *VideoAdsManager::Instance();
  video->ready = true;
  manager.ShowAd("");
  manager.ShowAd("rewardedVideo");
  EXPECT_EQ(video->shown, (std::vector<std::optional<std::string>>{std::nullopt, "rewardedVideo"}));

  // The shows above may have asked about readiness too, so the record is emptied to leave just the
  // question from `HasVideoAd`.
  video->asked.clear();
  EXPECT_TRUE(manager.HasVideoAd());
  EXPECT_EQ(video->asked, std::vector<std::optional<std::string>>{"video"});

  video->ready = false;
  manager.ShowAd("video");
  EXPECT_EQ(video->shown.size(), 2u) << "a placement that is not ready is silently skipped";
  EXPECT_EQ(engine::Log::captured().size(), 0u);
}

TEST_F(AdsFixture, EveryResultWritesItsOneLineAndGivesNoReward) {
  with_services();
  load("MainMenu");
  video->ready = true;
  const std::pair<adservices::VideoResult, const char*> cases[] = {
      {adservices::VideoResult::finished, "Ad Finished. Rewarding player..."},
      {adservices::VideoResult::skipped, "Ad skipped. Son, I am dissapointed in you"},
      {adservices::VideoResult::failed, "I swear this has never happened to me before"},
  };
  for (const auto& [result, line] : cases) {
    // Cleared in each round, so the single line counted below belongs to this result.
    engine::Log::clear_capture();
    VideoAdsManager::Instance()->ShowAd("video");
    // Calling an empty `std::function` would throw, so a missing callback stops the test here.
    ASSERT_TRUE(video->last_callback);
    video->last_callback(result);
    ASSERT_EQ(engine::Log::captured().size(), 1u);
    EXPECT_EQ(engine::Log::captured().front().text, line);
  }
}

TEST_F(AdsFixture, AResultForAManagerThatIsGoneIsDropped) {
  with_services();
  load("MainMenu");
  video->ready = true;
  VideoAdsManager::Instance()->ShowAd("video");
  // Destroying the root takes the manager below it along, while the service belongs to the world
  // and keeps the callback.
  world.destroy_now(*world.find("Ads"));
  engine::Log::clear_capture();
  video->last_callback(adservices::VideoResult::finished);
  EXPECT_TRUE(engine::Log::captured().empty());
}

}  // namespace
}  // namespace hm::game::testing
