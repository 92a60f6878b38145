/*
 * Plays chapter levels through LevelController, from the steps of a level's start to the ways a
 * level can end. A test sets `configure_level` and, where needed, `level_count` before
 * start_chapter, since the level is built from them there. It then reports kills, tasks, chats or
 * arrivals to the controller and lets game time run. Results are read from the stored level
 * number, the live level object, the HUD and the captured log. Waits are mostly checked from both
 * sides, with one step that stops just short of the expected moment and another that passes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "level/chapter_fixture.h"
#include "progress/pref_keys.h"

namespace hm::game::testing {
namespace {

using engine::Log;

class LevelControllerTest : public ChapterFixture {
 protected:
  // Reports the kills straight to the controller, with no zombie objects and no frame in between,
  // so they count as kills of one frame.
  void kill(int count) {
    for (int i = 0; i < count; ++i) controller()->EnemyKilled();
  }
};

TEST_F(LevelControllerTest, LevelStartPlacesThePlayerCountsZombiesAndFadesIn) {
  start_chapter(2);
  EXPECT_EQ(live_level(), "Level 2");
  // The player's x equals the level number in these scenes, so it tells which level's start
  // position was used.
  EXPECT_EQ(named("Player")->transform().position().x, 2.0f);
  EXPECT_EQ(zombie_text(), "3");
  EXPECT_FLOAT_EQ(wave_value(), 1.0f);
  EXPECT_FALSE(shown("Canvas/CrossSign"));  // hidden from level 1 on
  EXPECT_TRUE(Log::contains("fade"));
}

TEST_F(LevelControllerTest,
       TheThirdKillOfThreeWinsAndTheNextTemplateReplacesTheLevelFourSecondsAfterTheFade) {
  start_chapter(2);
  kill(3);
  EXPECT_EQ(zombie_text(), "0");
  EXPECT_FLOAT_EQ(wave_value(), 0.0f);
  // 3.9 and then 0.2 seconds stand on either side of the 4 second wait. Until it is over, both the
  // live level and the stored number must be the old ones.
  run_game_seconds(3.9f);
  EXPECT_EQ(live_level(), "Level 2");
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 2);
  run_game_seconds(0.2f);
  EXPECT_EQ(live_level(), "Level 3");
  // Exactly one controller may remain: the old level object has to go when the new one comes, or
  // two would react to the same events.
  EXPECT_EQ(world.find_all_of_type<LevelController>().size(), 1u);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 3);
  EXPECT_EQ(named("Player")->transform().position().x, 3.0f);
}

class ChapterEnd : public LevelControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChapterEnd, AZombieWinAtTheChaptersLastLevelShowsTheLevelCompletePanelAndKeepsTheLevel) {
  const int level = GetParam();
  start_chapter(level);
  kill(3);
  EXPECT_TRUE(shown("Canvas/LevelComplete"));
  EXPECT_FLOAT_EQ(world.clock().time_scale(), GamePlayHud::kLevelCompleteTimeScale);
  // The panel has nearly stopped time. Normal speed is restored so that a level change wrongly
  // left pending would get its chance to run.
  world.clock().set_time_scale(1.0f);
  // Longer than the 4 seconds after which an ordinary win replaces the level.
  run_game_seconds(6.0f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), level);
  EXPECT_EQ(live_level(), "Level " + std::to_string(level));
}

INSTANTIATE_TEST_SUITE_P(Levels6And8And11, ChapterEnd, ::testing::Values(6, 8, 11));

// A pickup level and the number of OneTaskCompleted calls that win it.
struct PickupCase {
  int itemsToPickCount;
  int tasksToWin;
};

class PickupLevel : public LevelControllerTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupLevel, WinsWhenTheCountDropsToZeroOrBelow) {
  const PickupCase c = GetParam();
  configure_level = [c](LevelController& l, int) {
    l.dependOnPickups = true;
    l.itemsToPickCount = c.itemsToPickCount;
  };
  start_chapter(6);  // no chapter-end test in pickup mode
  for (int i = 0; i < c.tasksToWin; ++i) controller()->OneTaskCompleted();
  // Just past the 4 second wait between the win and the next level.
  run_game_seconds(4.1f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 7);
  EXPECT_FALSE(shown("Canvas/LevelComplete"));
}

// The count goes 1 to 0, 0 to -1, and 3 to 0. The middle case shows that the win asks for zero or
// below: a test for exactly zero after the decrement would miss it.
INSTANTIATE_TEST_SUITE_P(Counts, PickupLevel,
                         ::testing::Values(PickupCase{1, 1}, PickupCase{0, 1}, PickupCase{3, 3}));

TEST_F(LevelControllerTest, APickupLevelIsNotWonBeforeItsLastTask) {
  configure_level = [](LevelController& l, int) {
    l.dependOnPickups = true;
    l.itemsToPickCount = 2;
  };
  start_chapter(1);
  controller()->OneTaskCompleted();
  // One of two tasks is done, so the count stands at 1. Five seconds exceed the 4 second wait, so
  // a win that had begun would show by now.
  run_game_seconds(5.0f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 1);
}

TEST_F(LevelControllerTest, KillingMoreThanMaxZombiesShowsANegativeCount) {
  configure_level = [](LevelController& l, int) {
    l.dependOnZombiesKill = true;
    l.maxZombies = 3;
  };
  start_chapter(6);  // the panel path starts no sequence, so the level stays for the extra kill
  // The counter runs 2, 1, 0, -1. The third kill ends the level and the fourth still lowers the
  // number, which is not held at zero.
  kill(4);
  EXPECT_EQ(zombie_text(), "-1");
}

// Two ends reported one after the other, and the level that must be stored afterwards.
struct SecondEndCase {
  const char* name;
  int level;
  bool pickups;  // a pickup level of one task instead of three zombies
  std::function<void(LevelController&)> first;
  std::function<void(LevelController&)> second;  // comes in the same frame, as a grenade's second kill
  int level_after;                               // the stored level once every wait is over
};

class SecondLevelEnd : public LevelControllerTest, public ::testing::WithParamInterface<SecondEndCase> {};

// Once a win has begun, a later end (a kill after the last, a second trigger) must not raise the
// stored level again: that skipped a level and left two level objects alive.
TEST_P(SecondLevelEnd, StartsNoOtherEndOnceOneHasBegun) {
  const SecondEndCase& c = GetParam();
  if (c.pickups) {
    configure_level = [](LevelController& l, int) {
      l.dependOnPickups = true;
      l.itemsToPickCount = 1;
    };
  }
  start_chapter(c.level);
  c.first(*controller());
  // No frame runs between the two calls, so the second arrives while the first end is still
  // waiting to replace the level.
  c.second(*controller());
  world.clock().set_time_scale(1.0f);  // past the level-complete panel's near standstill
  // Eight seconds cover two waits of 4 seconds, so a second sequence would have raised the level
  // again by now.
  run_game_seconds(8.0f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), c.level_after);
  EXPECT_EQ(world.find_all_of_type<LevelController>().size(), 1u);
  EXPECT_EQ(live_level(), "Level " + std::to_string(c.level_after));
}

// Three kills are a whole win, because these levels have three zombies unless configured
// otherwise.
const auto kill_three = [](LevelController& l) {
  for (int i = 0; i < 3; ++i) l.EnemyKilled();
};
const auto kill_one = [](LevelController& l) { l.EnemyKilled(); };
const auto final_point = [](LevelController& l) { l.FinalPositionArrived(); };
const auto task = [](LevelController& l) { l.OneTaskCompleted(); };
const auto chat_win = [](LevelController& l) { l.LevelWin(); };

// From level 2 the answer is 3; a second end that counted would give 4. The case at level 6 stays
// at 6, because a chapter's last level shows its panel and starts no sequence, and the final point
// behind that panel must not start one.
INSTANTIATE_TEST_SUITE_P(
    Ends, SecondLevelEnd,
    ::testing::Values(SecondEndCase{"KillAfterTheLast", 2, false, kill_three, kill_one, 3},
                      SecondEndCase{"FinalPointAfterTheKills", 2, false, kill_three, final_point, 3},
                      SecondEndCase{"KillAfterTheFinalPoint", 2, false, final_point, kill_three, 3},
                      SecondEndCase{"FinalPointTwice", 2, false, final_point, final_point, 3},
                      SecondEndCase{"ChatWinTwice", 2, false, chat_win, chat_win, 3},
                      SecondEndCase{"TaskAfterTheLastPickup", 2, true, task, task, 3},
                      SecondEndCase{"FinalPointBehindTheChapterEndPanel", 6, false, kill_three, final_point,
                                    6}),
    [](const ::testing::TestParamInfo<SecondEndCase>& end) { return std::string(end.param.name); });

struct RateCase {
  int level;
  int rateUs;
  bool prompt;
};

class RatePrompt : public LevelControllerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RatePrompt, ShowsFromLevelFiveWhileNotRated) {
  const RateCase c = GetParam();
  // Stored before start_chapter, since the prompt is decided as the level starts.
  store.set_int(PrefKeys::rateUs, c.rateUs);
  start_chapter(c.level);
  EXPECT_EQ(shown("Canvas/RatePanel"), c.prompt);
}

// Levels 4 and 5 lie on either side of the threshold. The last case repeats level 5 with the
// stored value at 1, so that value alone turns the prompt off.
INSTANTIATE_TEST_SUITE_P(Levels, RatePrompt,
                         ::testing::Values(RateCase{0, 0, false}, RateCase{4, 0, false}, RateCase{5, 0, true},
                                           RateCase{12, 0, true}, RateCase{5, 1, false}));

TEST_F(LevelControllerTest, ASixSecondCutsceneShowsFiveSecondsThenFadesAndShowsTheHudOneSecondLater) {
  GameObject* cut = nullptr;
  GameObject* after = nullptr;
  configure_level = [&](LevelController& l, int) {
    l.dependOnCutScene = true;
    l.cutSceneTime = 6.0f;
    // These children belong to the level as it is configured, before the live copy is made.
    cut = &world.create_object("Cut", &l.game_object());
    after = &world.create_object("After", &l.game_object());
    l.cutScene = cut;
    l.afterCutScene = after;
  };
  start_chapter(1);
  ASSERT_NE(controller(), nullptr);
  GameObject& live = controller()->game_object();
  // The live level has its own copies of the two children, so they are looked up by name under it;
  // `cut` and `after` still point at the originals.
  GameObject* live_cut = live.transform().find("Cut");
  GameObject* live_after = live.transform().find("After");
  EXPECT_FALSE(shown("Canvas"));
  EXPECT_FALSE(shown("Canvas/Controls"));
  EXPECT_TRUE(live_cut->active_self());
  EXPECT_FALSE(live_after->active_self());

  // Drops what the start logged, so a later "fade" can only come from the cutscene's end.
  Log::clear_capture();
  // The fade is due at 5 seconds, one before the cutscene's 6. The checks fall at 4.95 and 5.05
  // for the fade, then at 5.95 and 6.05 for the HUD.
  run_game_seconds(4.95f);
  EXPECT_FALSE(Log::contains("fade"));
  run_game_seconds(0.1f);
  EXPECT_TRUE(Log::contains("fade"));
  EXPECT_FALSE(shown("Canvas"));
  run_game_seconds(0.9f);
  EXPECT_FALSE(shown("Canvas"));
  run_game_seconds(0.1f);
  EXPECT_TRUE(shown("Canvas"));
  EXPECT_TRUE(shown("Canvas/Controls"));
  EXPECT_FALSE(live_cut->active_self());
  EXPECT_TRUE(live_after->active_self());
}

// One way to end a level, called by its name with an argument, and the wait that should follow.
struct EndCase {
  const char* operation;
  engine::Value argument;
  bool fades_at_once;  // the operation asks for a fade itself, before the sequence's own
  float wait;          // seconds of game time from the call to the next level
};

class SceneBoundEnd : public LevelControllerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SceneBoundEnd, ReplacesTheLevelAfterItsWait) {
  const EndCase c = GetParam();
  start_chapter(3);
  // The level start fades as well; without this the count below would include that line.
  Log::clear_capture();
  ASSERT_TRUE(controller()->call(c.operation, c.argument));
  const auto fades = std::count_if(Log::captured().begin(), Log::captured().end(),
                                   [](const engine::LogLine& line) { return line.text == "fade"; });
  EXPECT_EQ(fades, c.fades_at_once ? 2 : 1);  // the sequence's own fade comes at once too
  // For a wait of 1.5 seconds the checks fall at 1.4, still the old level, and at 1.6, the new
  // one.
  run_game_seconds(c.wait - 0.1f);
  EXPECT_EQ(live_level(), "Level 3");
  run_game_seconds(0.2f);
  EXPECT_EQ(live_level(), "Level 4");
}

// FinalPositionArrived takes its wait from the argument, so 1.5 appears twice. The other two get
// an empty value and have waits of their own, 4 and 2 seconds. LevelWin asks for no fade itself,
// which leaves the one from the sequence.
INSTANTIATE_TEST_SUITE_P(Bindings, SceneBoundEnd,
                         ::testing::Values(EndCase{"FinalPositionArrived", 1.5f, true, 1.5f},
                                           EndCase{"ChatLevelComplete", {}, true, 4.0f},
                                           EndCase{"LevelWin", {}, false, 2.0f}));

TEST_F(LevelControllerTest, ACutsceneAtTheLastTemplateEndsTheGameAfterTheHudIsShown) {
  // Three templates are levels 0 to 2, which makes level 2 the last one.
  level_count = 3;
  configure_level = [](LevelController& l, int) {
    l.dependOnCutScene = true;
    l.cutSceneTime = 2.0f;
  };
  start_chapter(2);
  // 1.9 and 2.1 seconds stand on either side of the 2 second cutscene, so the end theme must wait
  // for the cutscene to finish.
  run_game_seconds(1.9f);
  EXPECT_FALSE(shown("EndTheme"));
  run_game_seconds(0.2f);
  EXPECT_TRUE(shown("EndTheme"));
  EXPECT_TRUE(shown("Canvas"));
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.2f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 0) << "the game is over";
  run_game_seconds(1.05f);
  EXPECT_EQ(world.active_scene_name(), "MainMenu");
}

TEST_F(LevelControllerTest, TheGamesLastLevelShowsTheEndThemeSlowsTimeAndReturnsToTheMainMenu) {
  start_chapter(19, "Gameplay_4");
  kill(3);
  EXPECT_TRUE(shown("EndTheme"));
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.2f);
  // The stored level goes back to 0 as soon as the end theme shows, not when the menu loads a
  // second later.
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 0);
  // Together with the next step this places the scene change between 0.95 and 1.05 seconds after
  // the last kill.
  run_game_seconds(0.95f);
  EXPECT_EQ(world.active_scene_name(), "Gameplay_4");
  run_game_seconds(0.1f);
  EXPECT_EQ(world.active_scene_name(), "MainMenu");
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 0);
}

TEST_F(LevelControllerTest, AWinWithoutATemplateForTheNextLevelKeepsTheLevelAndLogs) {
  // The templates are levels 0 to 2, so winning level 2 asks for an index past the end of the
  // list.
  level_count = 3;
  start_chapter(2);
  kill(3);
  run_game_seconds(4.1f);
  // The stored number has already moved on to 3; what stays is the live object of level 2.
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 3);
  EXPECT_EQ(live_level(), "Level 2");
  EXPECT_TRUE(Log::contains("LevelController: level 3 has no template; the level stays"));
}

// A level start with one reference left empty. The two flags record how far the start got before
// it stopped.
struct MissingCase {
  const char* what;  // the reference left unset
  const char* error;
  bool player_placed;  // step 4 ran
  bool faded;          // the opening (step 6) ran
};

class MissingStartObject : public LevelControllerTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingStartObject, StopsTheStartAtItsStepWithAnError) {
  const MissingCase c = GetParam();
  configure_level = [c](LevelController& l, int) {
    const std::string what = c.what;
    if (what == "no_of_zombies") l.no_of_zombies = {};
    if (what == "playerPosition") l.playerPosition = {};
    if (what == "zombieWaveSlider") l.zombieWaveSlider = {};
    l.isObjectiveOnStart = true;
    l.objectString = "Hold the line";
  };
  start_chapter(2);
  run_game_seconds(1.0f);
  EXPECT_TRUE(Log::contains(c.error));
  // The player stands at x = 2 exactly when the step that places it has run for level 2.
  EXPECT_EQ(named("Player")->transform().position().x == 2.0f, c.player_placed);
  EXPECT_EQ(Log::contains("fade"), c.faded);
  EXPECT_EQ(typer().m_text, "");  // the objective is the last step: it never runs
}

// The flags give the order of the steps. Without the counter text or the start position, neither
// placement nor fade happens; without the slider, both have already happened. The start stops at
// the first missing reference, so a step moved across another would change these values.
INSTANTIATE_TEST_SUITE_P(
    Steps, MissingStartObject,
    ::testing::Values(MissingCase{"no_of_zombies", "LevelController: no_of_zombies is not set", false, false},
                      MissingCase{"playerPosition",
                                  "LevelController: playerPosition is not set; the level start stops", false,
                                  false},
                      MissingCase{"zombieWaveSlider",
                                  "LevelController: zombieWaveSlider is not set; the level start stops", true,
                                  true}));

TEST_F(LevelControllerTest, AMissingPlayerStopsTheStartAtThatStepWithAnError) {
  // Builds its own small scene, since the usual chapter scene has a player. The hud is given one
  // template, and the stored level 0 below selects it.
  scenes.add("NoPlayer", [this](World& w) {
    GameObject& hud_object = w.create_object("Hud");
    auto& h = hud_object.add_component<GamePlayHud>();
    GameObject& text = w.create_object("ZombieText");
    text.add_component<ui::Text>();
    GameObject& level = w.create_template("Level 0");
    auto& c = level.add_component<LevelController>();
    c.maxZombies = 5;
    c.no_of_zombies = text.get_component<ui::Text>();
    h.Levels.emplace_back(&level);
  });
  PlayerPrefLevelControllers::SetCurrentLevel(0);
  ASSERT_TRUE(world.load_scene_now("NoPlayer"));
  // The start runs within this one frame, up to the step that looks for the player.
  frame();
  EXPECT_EQ(named("ZombieText")->get_component<ui::Text>()->text(), "5");  // the step before ran
  EXPECT_TRUE(Log::contains("LevelController: no object tagged \"Player\"; the level start stops"));
  EXPECT_FALSE(Log::contains("fade"));  // the opening did not run
}

TEST_F(LevelControllerTest, ALevelWithoutTheWaveSliderRemovesItsPanelAndStillCountsKills) {
  configure_level = [](LevelController& l, int) {
    l.dependOnZombiesKill = true;
    l.maxZombies = 1;
    l.isSliderNeeded = false;
  };
  start_chapter(2);
  // Looked up with find_any to show that the panel is gone and not merely hidden.
  EXPECT_EQ(find_any("Canvas/WavePanel"), nullptr);  // the panel went at start
  // The panel has been removed, yet the slider had been configured, and that is enough for the
  // kill to count as a task. The next test leaves the reference itself empty.
  kill(1);
  EXPECT_EQ(zombie_text(), "0");
  run_game_seconds(4.1f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 3);
}

TEST_F(LevelControllerTest, AKillWithoutAConfiguredSliderLowersTheCounterButCountsNoTask) {
  configure_level = [](LevelController& l, int) {
    l.dependOnZombiesKill = true;
    l.maxZombies = 1;
    l.isSliderNeeded = false;
    l.zombieWaveSlider = {};
  };
  start_chapter(2);
  kill(1);
  EXPECT_EQ(zombie_text(), "0");
  EXPECT_TRUE(
      Log::contains("LevelController: zombieWaveSlider is not set; the kill is not counted as a task"));
  // Past the 4 second wait, so the unchanged level below means that no win began.
  run_game_seconds(5.0f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 2);
}

TEST_F(LevelControllerTest, AChatLevelOfThreeIsWonWhenTheThirdChatFinishes) {
  configure_level = [](LevelController& l, int) {
    l.dependOnChat = true;
    l.totalChatCounts = 3;
  };
  start_chapter(3);
  dialogue().CheckLevelCompleteOnFinishChat();
  dialogue().CheckLevelCompleteOnFinishChat();
  // Two finished chats take the count from 3 to 1.
  EXPECT_EQ(controller()->totalChatCounts, 1);
  // A chat win replaces the level after 2 seconds, so after 3 a win begun too early would have
  // shown.
  run_game_seconds(3.0f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 3);
  dialogue().CheckLevelCompleteOnFinishChat();
  EXPECT_EQ(controller()->totalChatCounts, 0);
  run_game_seconds(2.1f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 4);
}

TEST_F(LevelControllerTest, OutsideAChatLevelFinishedChatsCountDownAndWinNothing) {
  // dependOnChat stays unset. The count still falls from 1 to 0, so reaching zero wins nothing
  // without that flag.
  configure_level = [](LevelController& l, int) { l.totalChatCounts = 1; };
  start_chapter(3);
  dialogue().CheckLevelCompleteOnFinishChat();
  EXPECT_EQ(controller()->totalChatCounts, 0);
  run_game_seconds(3.0f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 3);
}

TEST_F(LevelControllerTest, TheOpeningObjectiveIsTypedIntoTheDialogueWindow) {
  configure_level = [](LevelController& l, int) {
    l.isObjectiveOnStart = true;
    l.objectString = "Find the radio";
  };
  start_chapter(1);
  // One second is enough for the whole objective to be typed. With the 2 seconds below the total
  // is 3, past the window's closing at 2.5, which empties the text.
  run_game_seconds(1.0f);
  EXPECT_EQ(typer().m_partialText, "Find the radio");
  run_game_seconds(2.0f);  // level 1 and on: the window closes 2.5 s after it opened
  EXPECT_TRUE(Log::contains("chated"));
  EXPECT_EQ(typer().m_text, "");
}

TEST_F(LevelControllerTest, AFailureFadesAndHidesTheWastedOverlayTwoSecondsLater) {
  start_chapter(2);
  // The overlay is raised first, so that there is something to hide.
  hud().WastedSetActive();
  // The fade of the level start must not pass for the fade of the failure.
  Log::clear_capture();
  hud().LevelFailed();
  EXPECT_TRUE(Log::contains("fade"));
  run_game_seconds(1.9f);
  EXPECT_TRUE(shown("Canvas/Wasted"));
  run_game_seconds(0.2f);
  EXPECT_FALSE(shown("Canvas/Wasted"));
  EXPECT_EQ(live_level(), "Level 2");  // the retry is the player's restart
}

TEST_F(LevelControllerTest, AFailureWithoutTheWastedOverlayLogsWastedNull) {
  start_chapter(2);
  // Cleared after the start, so it is the failure itself that has to cope with the missing
  // overlay.
  hud().wasted = {};
  hud().LevelFailed();
  run_game_seconds(2.1f);
  EXPECT_TRUE(Log::contains("WastedNull"));
}

}  // namespace
}  // namespace hm::game::testing
