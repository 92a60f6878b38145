// The callers that reach the rotation by looking it up: the framework's death fade (one ad when the
// fade is fully dark, before the level-failed panel), the in-level pause button, the test scene's
// button, and each of them in a scene without an ad manager.

#include "ads/TestSceneAdsCalling.h"
#include "ads/ads_fixture.h"
#include "platform/fps/screen_fade.h"
#include "platform/prefs/preference_store.h"
#include "ui/UI_Controller.h"
#include "ui/game_ui_types.h"

namespace hm::game::testing {
namespace {

class AdCallers : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    register_game_ui_types(engine::Registry::instance());
    with_services();
    interstitial->ready = true;
    scenes.add("Level", [this](World& w) { build_level(w); });
    scenes.add("Bare", [this](World& w) { build_level(w); });
  }

  // A level scene: the screen fade with its failed panel, the in-level UI controller and the test
  // scene's buttons. The ads come from the menu scene loaded before it.
  void build_level(World& w) {
    fade = &w.create_object("Fade").add_component<fps::ScreenFade>();
    fade->fade_in_on_start = false;
    GameObject& panel = w.create_object("LevelFailed");
    panel.set_active(false);
    fade->level_failed_panel = &panel;
    controller = &w.create_object("UI").add_component<UI_Controller>();
    buttons = &w.create_object("Buttons").add_component<TestSceneAdsCalling>();
  }

  prefs::PreferenceStore store;
  prefs::CurrentStoreScope store_scope{store};
  fps::ScreenFade* fade = nullptr;
  UI_Controller* controller = nullptr;
  TestSceneAdsCalling* buttons = nullptr;
};

TEST_F(AdCallers, TheDeathFadeAsksForOneAdWhenFullyDarkThenShowsTheFailedPanel) {
  load("MainMenu");
  load("Level");
  fade->fade_out_to_failed_panel();
  run_real_seconds(1.1f);
  EXPECT_EQ(interstitial->shows, 0) << "not dark yet";
  run_real_seconds(0.15f);
  EXPECT_EQ(interstitial->shows, 1);
  EXPECT_EQ(order_lines(), std::vector<std::string>{"Ads: interstitial first"});
  EXPECT_TRUE(fade->level_failed_panel->active_self());
  run_real_seconds(3.0f);
  EXPECT_EQ(order_lines().size(), 1u) << "one ad per fade";
}

TEST_F(AdCallers, ThePauseButtonAndTheTestButtonReachTheKeptRotation) {
  load("MainMenu");
  load("Level");
  controller->Pause();
  buttons->ShowAds();
  EXPECT_EQ(buttons->adsmanager.get(), AdsCallingManager::Instance());
  EXPECT_EQ(order_lines(), (std::vector<std::string>{"Ads: interstitial first", "Ads: video first"}));
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);
}

TEST_F(AdCallers, WithoutAnAdManagerTheCallersSkipTheAdAndDoTheRest) {
  load("Bare");
  EXPECT_EQ(fps::game_hooks().ads_manager(), nullptr);
  fade->fade_out_to_failed_panel();
  run_real_seconds(1.3f);
  EXPECT_TRUE(fade->level_failed_panel->active_self());
  controller->Pause();
  buttons->ShowAds();
  EXPECT_TRUE(order_lines().empty());
  EXPECT_EQ(interstitial->shows, 0);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);
}

}  // namespace
}  // namespace hm::game::testing
