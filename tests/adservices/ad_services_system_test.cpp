// The ad services in the frame loop: their clocks run on real time (also while the game is paused),
// the interstitial component is kept once per run and starts the first load and the banner, and a
// window's placeholder covers the screen while an ad shows.

#include "platform/adservices/ad_services_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/adservices/headless_interstitial_service.h"
#include "platform/adservices/headless_video_ad_service.h"
#include "platform/adservices/interstitial_ads.h"
#include "platform/adservices/windowed_interstitial_service.h"
#include "platform/app/screen.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_provider.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_system.h"

namespace hm::adservices {
namespace {

using engine::World;

// Every scene holds one InterstitialAds object, as the game's scenes each hold their copy.
class AdsScenes : public engine::SceneProvider {
 public:
  std::string canonical_name(std::string_view name) const override { return std::string(name); }
  bool build(World& world, const std::string& name) override {
    // The object's name carries its scene's name, so a test can tell whose copy outlived a scene
    // change: "Interstitial First" or "Interstitial Second".
    world.create_object("Interstitial " + name).add_component<InterstitialAds>();
    return true;
  }
};

class AdServicesInTheLoop : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
    // Must come before load_scene_now, which builds its scenes through this provider; the world
    // gets only its address.
    world.set_scene_provider(&scenes);
  }

  void run_frames(int count) {
    for (int i = 0; i < count; ++i) world.step(kFrame);
  }

  World world;
  AdsScenes scenes;
};

TEST_F(AdServicesInTheLoop, TheKeptInterstitialComponentStartsTheFirstLoadAndTheBannerOnRealTime) {
  InterstitialSettings settings;
  settings.load_seconds = 0.5f;
  settings.banner_load_seconds = 0.5f;
  auto service = std::make_unique<HeadlessInterstitialService>(settings);
  // Taken before the move: moving a unique_ptr hands over ownership without moving the object, so
  // this reference still names the service the system now owns.
  HeadlessInterstitialService& interstitial = *service;
  world.add_system<AdServicesSystem>(std::move(service), nullptr);
  // At scale 0 game time stands still, so whatever loads below can only have been driven by real
  // time.
  world.clock().set_time_scale(0.0f);

  ASSERT_TRUE(world.load_scene_now("First"));
  // 31 frames of 1/60 s make about 0.517 s, one frame past the 0.5 s load times, so rounding in
  // the sum cannot leave the loads just short.
  run_frames(31);
  EXPECT_TRUE(interstitial.has_ready()) << "ads load while the game stands still";
  EXPECT_TRUE(interstitial.banner_shown());

  ASSERT_TRUE(world.load_scene_now("Second"));
  // Counted straight after the load, before any frame runs: the second scene's component must
  // already be out of the search, and the one left must sit on the first scene's object.
  EXPECT_EQ(world.find_all_of_type<InterstitialAds>().size(), 1u);
  EXPECT_TRUE(world.find_first_of_type<InterstitialAds>()->kept());
  EXPECT_EQ(world.find("Interstitial First"),
            world.find_first_of_type<InterstitialAds>()->object_handle().get());
  // The surplus object is looked for only after a frame, since its removal need not be finished
  // when the load returns.
  run_frames(1);
  EXPECT_EQ(world.find("Interstitial Second"), nullptr);
}

TEST_F(AdServicesInTheLoop, WithoutAdServicesTheInterstitialComponentHasNothingReady) {
  ASSERT_TRUE(world.load_scene_now("First"));
  run_frames(2);
  InterstitialAds& ads = *world.find_first_of_type<InterstitialAds>();
  // With no ad system in the world both calls must simply do nothing; the component may not assume
  // that a service exists.
  ads.request();
  ads.show();
  EXPECT_FALSE(ads.has_ready());
}

TEST_F(AdServicesInTheLoop, AWindowShowsAFullScreenPlaceholderThatClosesItself) {
  // The screen size is shared state, so it is put back first; the check below compares with
  // exactly 1280 by 720.
  app::Screen::reset();
  InterstitialSettings settings;
  settings.show_seconds = 1.0f;
  auto service = std::make_unique<WindowedInterstitialService>(settings);
  WindowedInterstitialService& interstitial = *service;
  world.add_system<AdServicesSystem>(std::move(service), nullptr);
  const ui::UiSystem& ui_system = world.add_system<ui::UiSystem>();

  // No load time is set here, so the request is filled at once and show() can follow without a
  // frame between them.
  interstitial.request();
  interstitial.show();
  run_frames(1);
  const auto covers_screen = [&ui_system] {
    for (const ui::GuiControl& control : ui_system.gui().controls()) {
      if (control.rect == ui::GuiRect{0.0f, 0.0f, 1280.0f, 720.0f}) return true;
    }
    return false;
  };
  EXPECT_TRUE(covers_screen());
  // With the frame above this makes 61 frames, about 1.017 s, just past the 1 s show time.
  run_frames(60);
  EXPECT_FALSE(interstitial.showing());
  // The controls are read one frame after the ad has ended, so that they come from a frame in
  // which no ad was showing.
  run_frames(1);
  EXPECT_FALSE(covers_screen());
}

}  // namespace
}  // namespace hm::adservices
