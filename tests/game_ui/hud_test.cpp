/*
 * Checks the gameplay HUD: moving on to the next level or chapter, paying to continue, the
 * settings sliders, what is built for the stored level, and the calls it receives from the weapon
 * framework. Tests that need the canvas or a live level call start_chapter; the others put a lone
 * GamePlayHud on an empty object. The preference store links the steps: what the HUD chooses at
 * start-up depends on values stored before it is created, and many results are read back from
 * there. A requested scene becomes active on the next frame and its level is built on the one
 * after, so the order of frame() calls matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level/chapter_fixture.h"
#include "platform/app/application.h"
#include "platform/fps/fps_hooks.h"
#include "platform/net/open_url_hook.h"
#include "progress/pref_keys.h"

namespace hm::game::testing {
namespace {

using engine::Log;

// Adds nothing to the chapter fixture; it gives the plain tests their suite name and the
// parameterized suites below a common base.
class HudTest : public ChapterFixture {};

TEST_F(HudTest, NextAtLevelSixLoadsTheNextChapterAndRaisesTheLevel) {
  // The stored values start one step behind, so both have to move: finishing level 6 takes the
  // last level from 5 to 6 and the maximum from 6 to 7, and the current level becomes 7.
  store.set_int(Constants::LastLevel, 5);
  store.set_int(Constants::MaximumLevelsCompleted, 6);
  start_chapter(6);
  hud().levelcomplete();
  hud().next();
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 7);
  EXPECT_EQ(PlayerPrefLevelControllers::GetLastLevel(), 6);
  EXPECT_EQ(PlayerPrefLevelControllers::GetMaximumLevelCompleted(), 7);
  frame();
  EXPECT_EQ(world.active_scene_name(), "Gameplay_2");
  frame();
  EXPECT_EQ(live_level(), "Level 7");
}

struct NextCase {
  int level;
  const char* scene;  // null: nothing is loaded
};

class NextControl : public HudTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextControl, LoadsTheNextChapterOnlyAfterAChaptersLastLevel) {
  const NextCase c = GetParam();
  start_chapter(c.level);
  // Starts from the level-complete scale, so that the 1 expected below is the work of next(). It
  // must be restored even when no scene is loaded.
  world.clock().set_time_scale(GamePlayHud::kLevelCompleteTimeScale);
  hud().next();
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
  frame();
  // start_chapter uses the scene "GamePlay" for every level here, so that name remaining active
  // means nothing was loaded. The stored level must then stay as it was.
  EXPECT_EQ(world.active_scene_name(), c.scene != nullptr ? c.scene : "GamePlay");
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), c.scene != nullptr ? c.level + 1 : c.level);
}

// Levels 6, 8 and 11 each end a chapter with another after it. Levels 0 and 7 lie inside one, and
// 19 ends the last chapter, so there is nothing to go on to.
INSTANTIATE_TEST_SUITE_P(Levels, NextControl,
                         ::testing::Values(NextCase{6, "Gameplay_2"}, NextCase{8, "Gameplay_3"},
                                           NextCase{11, "Gameplay_4"}, NextCase{0, nullptr},
                                           NextCase{7, nullptr}, NextCase{19, nullptr}));

TEST_F(HudTest, TheCatchersReloadRebuildsTheSameStoredLevelAndAnUnknownSceneChangesNothing) {
  start_chapter(4);
  GameObject* old_level = &controller()->game_object();
  // The rebuilt level has the same name as the old one, so the name alone proves nothing. The
  // handle turns false once the old object is destroyed, which shows that a reload took place.
  const engine::ObjectHandle old_handle(old_level);
  hud().LoadCurrentSceneAsync();
  run_frames(2);
  EXPECT_FALSE(old_handle);
  EXPECT_EQ(world.active_scene_name(), "GamePlay");
  EXPECT_EQ(live_level(), "Level 4");

  Log::clear_capture();
  hud().LoadSceneAsync("Nowhere");
  run_frames(2);
  EXPECT_EQ(world.active_scene_name(), "GamePlay");
  EXPECT_EQ(live_level(), "Level 4");
  EXPECT_TRUE(Log::contains("Scene 'Nowhere' is not a known scene; nothing was loaded"));
}

TEST_F(HudTest, NextKeepsTheLevelWhenTheNextChaptersSceneCannotLoad) {
  // This provider knows no scene but "GamePlay", so the move on from level 6 has nowhere to go.
  // Raising the stored level all the same would leave the player in a chapter that never opened.
  CodeScenes only_first;
  only_first.add("GamePlay", [](World& w) { w.create_object("Empty"); });
  PlayerPrefLevelControllers::SetCurrentLevel(6);
  auto& lone = world.create_object("Hud").add_component<GamePlayHud>();
  world.set_scene_provider(&only_first);
  lone.next();
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 6);
  // only_first is a local and the world outlives it, so the fixture's provider has to be back in
  // place before the test returns.
  world.set_scene_provider(&scenes);
}

struct CoinsCase {
  int balance;
  bool paid;
};

class ContinueForCoins : public HudTest, public ::testing::WithParamInterface<CoinsCase> {};

// The price is 100: a balance of 100 is just enough, 99 is one short and must stay untouched. The
// expected 0 holds only because the paid case brings exactly the price; a paid case with 150 would
// need a different expectation.
TEST_P(ContinueForCoins, PaysAndClosesThePanelOrShowsTheMessage) {
  const CoinsCase c = GetParam();
  start_chapter(2);
  PlayerPrefLevelControllers::SetCoinsCount(c.balance);
  hud().ResumeFreePlayMode(100);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), c.paid ? 0 : c.balance);
  EXPECT_EQ(shown("Canvas/ContinuePanel"), !c.paid);
  EXPECT_EQ(text_of("Canvas/ContinuePanel/WastedText"),
            c.paid ? "" : "You Don't Have enough Coins! Click on 'NO!' ");
}

INSTANTIATE_TEST_SUITE_P(Balances, ContinueForCoins,
                         ::testing::Values(CoinsCase{100, true}, CoinsCase{99, false}));

TEST_F(HudTest, TheSettingsPanelShowsTheStoredSensitivitiesOrTwo) {
  auto& h = world.create_object("Hud").add_component<GamePlayHud>();
  auto& horizontal = world.create_object("H").add_component<ui::Slider>();
  auto& vertical = world.create_object("V").add_component<ui::Slider>();
  // The range has to be set before any value, since it must hold the default 2 as well as the 3.5
  // and 0.5 used below.
  ASSERT_TRUE(horizontal.set_range(0.1f, 10.0f));
  ASSERT_TRUE(vertical.set_range(0.1f, 10.0f));
  h.sensivityHorizontalSlider = &horizontal;
  h.sensivityVerticalSlider = &vertical;
  h.SettingsPanelUpdate();
  EXPECT_FLOAT_EQ(horizontal.value(), 2.0f);
  EXPECT_FLOAT_EQ(vertical.value(), 2.0f);

  horizontal.set_value(3.5f);
  vertical.set_value(0.5f);
  ASSERT_TRUE(h.call("SetMoveSensitivityHorizontal", engine::Handle<engine::Component>(&horizontal)));
  ASSERT_TRUE(h.call("SetMoveSensitivityVertical", engine::Handle<engine::Component>(&vertical)));
  // Both sliders are moved without calling the setters, so the 3.5 and 0.5 that come back can only
  // be the stored values.
  horizontal.set_value(1.0f);
  vertical.set_value(1.0f);
  h.SettingsPanelUpdate();
  EXPECT_FLOAT_EQ(horizontal.value(), 3.5f);
  EXPECT_FLOAT_EQ(vertical.value(), 0.5f);
}

struct EnvironmentCase {
  int level;
  int environment;  // -1: none
};

class EnvironmentSelection : public HudTest, public ::testing::WithParamInterface<EnvironmentCase> {};

TEST_P(EnvironmentSelection, ClonesTheChaptersEnvironmentWhereItsTemplateStands) {
  const EnvironmentCase c = GetParam();
  PlayerPrefLevelControllers::SetCurrentLevel(c.level);
  std::vector<engine::TemplateRef> environments;
  for (int e = 0; e < 4; ++e) {
    GameObject& t = world.create_template("Environment " + std::to_string(e));
    // Each template stands at a height equal to its number, so the y of a clone shows both that
    // the position was kept and that it came from the right template.
    t.transform().set_position({0.0f, static_cast<float>(e), 0.0f});
    environments.emplace_back(&t);
  }
  // The batch lets the HUD receive its list before its start-up chooses from it. No frame follows,
  // so the clone has to be there by the time end_batch returns.
  world.begin_batch();
  auto& h = world.create_object("Hud").add_component<GamePlayHud>();
  h.Environments = environments;
  world.end_batch();
  for (int e = 0; e < 4; ++e) {
    GameObject* clone = world.find("Environment " + std::to_string(e));
    EXPECT_EQ(clone != nullptr, e == c.environment) << "environment " << e;
    if (clone != nullptr) {
      EXPECT_EQ(clone->transform().position().y, static_cast<float>(e));
    }
  }
}

// The pairs test both ends of each range: 0 to 6, 7 to 8, 9 to 11 and 12 to 16. Level 17 and a
// negative level get no environment at all.
INSTANTIATE_TEST_SUITE_P(Levels, EnvironmentSelection,
                         ::testing::Values(EnvironmentCase{0, 0}, EnvironmentCase{6, 0},
                                           EnvironmentCase{7, 1}, EnvironmentCase{8, 1},
                                           EnvironmentCase{9, 2}, EnvironmentCase{11, 2},
                                           EnvironmentCase{12, 3}, EnvironmentCase{16, 3},
                                           EnvironmentCase{17, -1}, EnvironmentCase{-1, -1}));

TEST_F(HudTest, LevelZeroKeepsTheTutorialCloseSignAndLevelSeventeenStillBuildsItsTemplate) {
  start_chapter(0);
  EXPECT_TRUE(shown("Canvas/CrossSign"));
  EXPECT_EQ(live_level(), "Level 0");
  // Level 17 has no environment in the cases above, yet its level template must still be built:
  // the two choices are independent.
  start_chapter(17);
  EXPECT_FALSE(shown("Canvas/CrossSign"));
  EXPECT_EQ(live_level(), "Level 17");
}

TEST_F(HudTest, AStoredLevelWithoutATemplateBuildsNothingAndLogs) {
  // Leaves templates for levels 0 and 1 only. A stored level beyond them must end in a log line
  // and no controller, not in an index past the end of the list.
  level_count = 2;
  start_chapter(5);
  EXPECT_EQ(controller(), nullptr);
  EXPECT_TRUE(Log::contains("GamePlayHud: level 5 has no template; nothing is built"));
}

TEST_F(HudTest, SetTimeScaleHoldsForOneSecondOfGameTimeThenReturnsToOne) {
  auto& h = world.create_object("Hud").add_component<GamePlayHud>();
  frame();  // the level build sets 1 (and 1 again a second later)
  h.SetTimeScale(0.5f);
  // At a scale of 0.5, one second of game time lasts two seconds of unscaled time. The tolerance
  // is two frames, as the change back can only be seen at a frame boundary.
  const double real_start = world.clock().unscaled_time_precise();
  while (world.clock().time_scale() != 1.0f) frame();
  EXPECT_NEAR(world.clock().unscaled_time_precise() - real_start, 2.0, 2.0 * static_cast<double>(kFrame));
  h.SetTimeScale(0.0f);
  run_frames(600);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);  // the restore waits for game time
}

// A function-local static, so that the handler, which captures nothing, can write the address and
// the test can read it.
std::string& opened_url() {
  static std::string url;
  return url;
}

TEST_F(HudTest, RateUsOpensTheStorePageRemembersTheAnswerAndLeavesThePromptOpen) {
  net::open_url_handler() = [](std::string_view url) {
    opened_url() = url;
    return true;
  };
  start_chapter(5);
  ASSERT_TRUE(shown("Canvas/RatePanel"));
  hud().RateUs();
  // Removed straight after the call, so the handler does not stay behind for the tests that
  // follow.
  net::open_url_handler() = nullptr;
  EXPECT_EQ(opened_url(), "market://details?id=" + std::string(app::Application::identifier()));
  EXPECT_EQ(store.get_int(PrefKeys::rateUs), 1);
  EXPECT_TRUE(shown("Canvas/RatePanel"));
  hud().Later();
  EXPECT_FALSE(shown("Canvas/RatePanel"));
  // The same level showed the prompt the first time, so its absence now comes from the stored
  // answer.
  start_chapter(5);
  EXPECT_FALSE(shown("Canvas/RatePanel"));
}

// Stand-ins for the framework's camera rig, inventory and weapon slots.
struct FakeSlot : fps::WeaponSlotHook {
  explicit FakeSlot(int n) : number(n) {}
  int weapon_number() const override { return number; }
  void set_owned(bool o) override { owned = o; }
  int number;
  // Starts false, so a true value can only come from the HUD calling set_owned.
  bool owned = false;
};

// Being a component, it can sit on the weapon root; being a hook, it can be used through the
// framework's interface. It owns its slots, and an index past the end gives null.
struct FakeInventory : engine::Component, fps::WeaponInventoryHook {
  std::size_t slot_count() const override { return slots.size(); }
  fps::WeaponSlotHook* slot(std::size_t i) override { return i < slots.size() ? slots[i].get() : nullptr; }
  std::vector<std::unique_ptr<FakeSlot>> slots;
};

// Leads from the camera object to the weapon root, which carries the inventory.
struct FakeRig : engine::Component, fps::CameraRigHook {
  engine::GameObject* weapon_root_object() const override { return root.get(); }
  engine::ObjectHandle root;
};

struct WeaponCase {
  int first, second, third;  // -1: the key is missing
  std::vector<bool> owned;   // for the slots numbered 0, 1, 2, 3
};

class WeaponRestore : public HudTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponRestore, MarksOwnedEverySlotWhoseNumberIsRemembered) {
  const WeaponCase c = GetParam();
  const int values[] = {c.first, c.second, c.third};
  for (std::size_t k = 0; k < 3; ++k) {
    // A value of -1 writes nothing, so the key is really missing, which is not the same as a
    // stored 0.
    if (values[k] >= 0) store.set_int(PrefKeys::PriorityWeaponNumbers[k], values[k]);
  }
  GameObject& camera = world.create_object("Camera");
  camera.set_tag("MainCamera");
  GameObject& root = world.create_object("WeaponRoot", &camera);
  auto& inventory = root.add_component<FakeInventory>();
  for (int n = 0; n < 4; ++n) inventory.slots.push_back(std::make_unique<FakeSlot>(n));
  camera.add_component<FakeRig>().root = &root;
  // The HUD comes last, when the tagged camera, its rig, the root and the filled inventory are all
  // in place for it to find in the frame below.
  world.create_object("Hud").add_component<GamePlayHud>();
  frame();
  for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(inventory.slots[n]->owned, c.owned[n]) << "slot " << n;
}

// A missing key counts as 0: with none stored, slot 0 alone is owned, and 3, 1 and a missing third
// give slots 0, 1 and 3. When all three hold 2, slot 0 is not owned, so it is no free gift.
INSTANTIATE_TEST_SUITE_P(Keys, WeaponRestore,
                         ::testing::Values(WeaponCase{-1, -1, -1, {true, false, false, false}},
                                           WeaponCase{3, 1, -1, {true, true, false, true}},
                                           WeaponCase{2, 2, 2, {false, false, true, false}}));

TEST_F(HudTest, TheFrameworkHooksScaleTheReticleAndHideTheAimingTutorialOnlyAfterTheCutscene) {
  auto& h = world.create_object("Hud").add_component<GamePlayHud>();
  GameObject& reticle = world.create_object("Reticle");
  GameObject& tutorial = world.create_object("Tutorial");
  h.rectile_size = &reticle;
  h.Totutrial_Text = &tutorial;
  fps::HudHook* hook = fps::game_hooks().hud();
  // Adding the component is enough to make it the framework's HUD. The cast is needed because the
  // hook is a base of the HUD, and its address may differ from that of the whole object.
  ASSERT_EQ(hook, static_cast<fps::HudHook*>(&h));

  // Without the cutscene key, neither call may change anything: a miss leaves the reticle at 1 and
  // a shot leaves the tutorial visible. Once the key is stored, a miss shrinks the reticle to
  // 0.78, a hit brings it back to 1, and the shot hides the tutorial.
  hook->aim_ray_hit(false);
  hook->before_automatic_shot();
  EXPECT_FLOAT_EQ(reticle.transform().local_scale().x, 1.0f);
  EXPECT_TRUE(tutorial.active_self());

  store.set_int(PrefKeys::cutsecne, 1);
  hook->aim_ray_hit(false);
  EXPECT_FLOAT_EQ(reticle.transform().local_scale().x, 0.78f);
  hook->aim_ray_hit(true);
  EXPECT_FLOAT_EQ(reticle.transform().local_scale().z, 1.0f);
  hook->before_automatic_shot();
  EXPECT_FALSE(tutorial.active_self());
}

TEST_F(HudTest, AWeaponSwitchAfterAPickStoresTheHintAsSeen) {
  auto& h = world.create_object("Hud").add_component<GamePlayHud>();
  // A switch before any pick must not write the key, or the hint would count as seen before the
  // player had a picked weapon to switch to.
  h.before_weapon_switch();
  EXPECT_FALSE(store.has_key(PrefKeys::weapon_button));
  store.set_int(PrefKeys::pick_weapon, 1);
  h.before_weapon_switch();
  EXPECT_EQ(store.get_int(PrefKeys::weapon_button), 2);
}

TEST_F(HudTest, ClearPlayPrefsDeletesEveryKey) {
  PlayerPrefLevelControllers::SetCoinsCount(5);
  auto& h = world.create_object("Hud").add_component<GamePlayHud>();
  h.SetFirstTimeCounter();
  h.ClearPlayPrefs();
  // Counts the keys that remain and names none, so whatever SetFirstTimeCounter stores is covered
  // as well.
  EXPECT_EQ(store.key_count(), 0u);
}

}  // namespace
}  // namespace hm::game::testing
