// The local ad services as a headless run configures them: load and show times, fill, how shows
// end, the banner, video placements, and result callbacks that come once and later.

#include <gtest/gtest.h>

#include <vector>

#include "platform/adservices/headless_interstitial_service.h"
#include "platform/adservices/headless_video_ad_service.h"
#include "platform/engine/log.h"

namespace hm::adservices {
namespace {

// The log capture is shared by the whole process. Clearing it before each test keeps contains()
// from finding a line that an earlier test wrote.
class HeadlessServices : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
  }
};

TEST_F(HeadlessServices, AnInterstitialLoadsAfterItsDelayShowsUntilItEndsThenTheNextLoadsByItself) {
  InterstitialSettings settings;
  settings.load_seconds = 0.5f;
  settings.show_seconds = 1.0f;
  HeadlessInterstitialService service(settings);

  service.request();
  // Quarter seconds are exact in binary floating point, so two of them add up to exactly 0.5 and
  // the load is tested right on its limit, with no rounding to allow for.
  service.advance(0.25f);
  EXPECT_FALSE(service.has_ready());
  service.advance(0.25f);
  EXPECT_TRUE(service.has_ready());

  service.show();
  EXPECT_TRUE(engine::Log::contains("Interstitial shown"));
  EXPECT_TRUE(service.showing());
  EXPECT_FALSE(service.has_ready()) << "the one on screen is not ready to be shown again";
  // 0.75 s leaves the 1 s show running and the next 0.25 s ends it exactly on time; that same
  // advance must also log the close.
  service.advance(0.75f);
  EXPECT_TRUE(service.showing());
  service.advance(0.25f);
  EXPECT_FALSE(service.showing());
  EXPECT_TRUE(engine::Log::contains("Interstitial closed"));
  // No request() is made here: closing has already started the next load, which takes the same 0.5
  // s as the first.
  service.advance(0.5f);
  EXPECT_TRUE(service.has_ready()) << "the next one was requested when the last one closed";
}

TEST_F(HeadlessServices, AnInterstitialAnswersByItsFillAndOutcome) {
  // One way an interstitial can go: whether the request is filled, how the show ends, and the log
  // line that must tell of it.
  struct Case {
    bool fill;
    InterstitialOutcome outcome;
    bool ready_after_request;
    const char* line_after_show;
  };
  // The third row has no fill, so its outcome never comes into play: nothing is loaded and show()
  // itself logs the refusal.
  const Case cases[] = {
      {true, InterstitialOutcome::closed, true, "Interstitial closed"},
      {true, InterstitialOutcome::failed, true, "Interstitial failed to show"},
      {false, InterstitialOutcome::closed, false, "Interstitial: show asked with none loaded"},
  };
  for (const Case& c : cases) {
    // Without this a line from the case before could satisfy the check of this one.
    engine::Log::clear_capture();
    InterstitialSettings settings;
    settings.fill = c.fill;
    settings.outcome = c.outcome;
    HeadlessInterstitialService service(settings);
    service.request();
    EXPECT_EQ(service.has_ready(), c.ready_after_request) << c.line_after_show;
    service.show();
    // The load and show times keep their defaults, which are short enough for a single frame to
    // bring the show to its end.
    service.advance(1.0f / 60.0f);
    EXPECT_TRUE(engine::Log::contains(c.line_after_show)) << c.line_after_show;
  }
}

TEST_F(HeadlessServices, TheBannerShowsOnceLoadedAndStays) {
  InterstitialSettings settings;
  settings.banner_load_seconds = 1.0f;
  HeadlessInterstitialService service(settings);
  service.load_top_banner();
  service.advance(0.5f);
  EXPECT_FALSE(service.banner_shown());
  service.advance(0.5f);
  // Asking again for a banner that is already up must neither load it again nor log a second line,
  // even after the minute that follows.
  service.load_top_banner();
  service.advance(60.0f);
  EXPECT_TRUE(service.banner_shown());
  int shown = 0;
  // Compares whole lines and counts them, because contains() could not tell one "Banner shown"
  // from two.
  for (const engine::LogLine& line : engine::Log::captured()) shown += line.text == "Banner shown" ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

TEST_F(HeadlessServices, VideosAreReadyOnceTheServiceIsStartedAndOnlyForItsPlacements) {
  VideoSettings settings;
  settings.placements = {"video", "rewardedVideo"};
  HeadlessVideoAdService service(settings);
  // std::nullopt asks for the default placement; before initialize() even that one is not ready.
  EXPECT_FALSE(service.is_ready(std::nullopt));

  service.initialize("", false);
  EXPECT_FALSE(service.initialized());
  EXPECT_TRUE(engine::Log::contains("Video ads: no game identifier; the service stays off"));

  // The refused start above must not block this one. Readiness is checked without an advance, as
  // the default load time needs none.
  service.initialize("hollowmarch", true);
  EXPECT_TRUE(service.is_ready(std::nullopt));
  EXPECT_TRUE(service.is_ready("rewardedVideo"));
  EXPECT_FALSE(service.is_ready("")) << "an empty name is not the default placement";
  EXPECT_FALSE(service.is_ready("banner"));

  engine::Log::clear_capture();
  // The flag differs from the first start, yet only the identifier decides whether the call is
  // accepted quietly.
  service.initialize("hollowmarch", false);
  EXPECT_TRUE(engine::Log::captured().empty()) << "the same identifier again is accepted quietly";
  service.initialize("another", false);
  EXPECT_TRUE(
      engine::Log::contains("Video ads: already started for game 'hollowmarch'; 'another' is ignored"));
  // Both later calls passed false, so a true here shows that the first successful start fixed the
  // mode.
  EXPECT_TRUE(service.test_mode());

  VideoSettings no_fill;
  no_fill.fill = false;
  HeadlessVideoAdService empty(no_fill);
  empty.initialize("hollowmarch", false);
  // Waiting does not help: without fill, ten seconds of advancing still leave nothing to show.
  empty.advance(10.0f);
  EXPECT_FALSE(empty.is_ready("video"));
}

TEST_F(HeadlessServices, EveryVideoShowReportsOnceAfterItsTimeThenTheNextLoads) {
  for (const VideoResult result : {VideoResult::finished, VideoResult::skipped, VideoResult::failed}) {
    VideoSettings settings;
    settings.show_seconds = 1.0f;
    settings.load_seconds = 0.5f;
    settings.result = result;
    HeadlessVideoAdService service(settings);
    service.initialize("hollowmarch", false);
    // Loading starts with initialize(), so 0.5 s later the first video is there.
    service.advance(0.5f);
    ASSERT_TRUE(service.is_ready("video"));

    std::vector<VideoResult> reported;
    service.show("video", {[&reported](VideoResult r) { reported.push_back(r); }});
    EXPECT_TRUE(reported.empty()) << "never inside show()";
    // The video on screen is used up; the placement stays unready until a new one has loaded.
    EXPECT_FALSE(service.is_ready("video"));
    service.advance(0.75f);
    EXPECT_TRUE(reported.empty());
    service.advance(0.25f);
    // Comparing the whole vector checks the value and the count together: one report, made by the
    // advance that reaches 1 s.
    EXPECT_EQ(reported, std::vector<VideoResult>{result});
    EXPECT_FALSE(service.is_ready("video"));
    // The next load starts when the show ends, not when it begins, so readiness returns 0.5 s
    // after the report, whatever the result was.
    service.advance(0.5f);
    EXPECT_TRUE(service.is_ready("video"));
  }
}

TEST_F(HeadlessServices, AVideoShowThatIsNotReadyReportsFailedOnceAtTheNextAdvance) {
  HeadlessVideoAdService service;
  // The service is never initialized in this test, so every show on it is one that is not ready.
  std::vector<VideoResult> reported;
  // The callback shows again at once: that show is answered at the advance after.
  const VideoShowOptions again{[&](VideoResult r) {
    // Recorded before the size is tested, so on the first call the size is 1 and the nested show
    // goes out. Its own callback only records, which ends the chain.
    reported.push_back(r);
    if (reported.size() == 1)
      service.show("video", {[&reported](VideoResult rr) { reported.push_back(rr); }});
  }};
  service.show("video", again);
  // A show without a callback must be accepted too, and adds nothing to the reports.
  service.show(std::nullopt, {});
  EXPECT_TRUE(reported.empty());
  // The first advance answers the first show. The show made inside its callback has to wait for
  // the next advance, or a callback that always shows again would never let advance() return.
  service.advance(0.1f);
  EXPECT_EQ(reported, std::vector<VideoResult>{VideoResult::failed});
  service.advance(0.1f);
  EXPECT_EQ(reported, (std::vector<VideoResult>{VideoResult::failed, VideoResult::failed}));
  // Nothing is pending any more, so a further advance must not repeat an old answer.
  service.advance(0.1f);
  EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
}  // namespace hm::adservices
