/*
 * Checks the in-game dialogue: how the typewriter reveals text frame by frame, when the chat
 * window opens and closes, and how the panels around it hide themselves or stop time. Typewriter
 * tests mostly use a lone object from lone_typer, while window tests call start_chapter first and
 * then work on the chapter's own dialogue(), typer() and controller(). Delays are bracketed by one
 * check just before the deadline and one just after. They are measured in game seconds, so the
 * clock's scale matters to them, whereas the reveal ignores it.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/chapter_fixture.h"
#include "platform/ui/image.h"
#include "support/require.h"
#include "ui/DisableUiAfterSomeTIme.h"
#include "ui/OnEnablePauseMenu.h"
#include "ui/TimeScaleOnDisableEnable.h"

namespace hm::game::testing {
namespace {

using engine::Log;

// Stands in for the ad manager until it exists: counts the ads asked for.
struct AdsStandIn : engine::Component {
  // Bound to the operation name "showAdds" in the pause test, where the counter tells one request
  // from two.
  void showAdds() { ++shown; }
  int shown = 0;
};

class DialogueTest : public ChapterFixture {
 protected:
  // A typewriter on its own object with a label, enabled, past its first frame.
  TypewritterEffectNew& lone_typer(float interval) {
    // The text stays empty through the first frame, so a test that sets m_text afterwards sees the
    // reveal begin with its own next frame().
    GameObject& o = world.create_object("Typer");
    o.add_component<ui::Text>();
    auto& t = o.add_component<TypewritterEffectNew>();
    t.timeScaleFlag = false;
    t.m_characterInterval = interval;
    frame();
    return t;
  }
  // Reads what the label really shows, which during a reveal is shorter than m_text.
  const std::string& label(const TypewritterEffectNew& t) const {
    return hm::test::component<ui::Text>(t.game_object()).text();
  }
};

// A step of 0.02 s over an interval of 0.01 s gives two characters per frame, so ten characters
// take five frames. The flag must turn true in the frame that shows the last pair, not one later.
TEST_F(DialogueTest, TheTypewriterRevealsTwoCharactersPerFrameAtTheFixedStep) {
  TypewritterEffectNew& t = lone_typer(0.01f);
  world.clock().set_time_scale(TypewritterEffectNew::kTypingTimeScale);  // the reveal ignores the scale
  t.m_text = "0123456789";
  const char* expected[] = {"01", "0123", "012345", "01234567", "0123456789"};
  for (int f = 0; f < 5; ++f) {
    frame();
    EXPECT_EQ(label(t), expected[f]) << "frame " << f + 1;
    EXPECT_EQ(t.flag, f == 4) << "frame " << f + 1;
  }
}

TEST_F(DialogueTest, AnEmptyTextShowsNothingAndIsCompleteOnTheFirstFrame) {
  TypewritterEffectNew& t = lone_typer(0.01f);
  frame();
  EXPECT_EQ(label(t), "");
  EXPECT_TRUE(t.flag);
}

TEST_F(DialogueTest, TheRevealCountsUtf16UnitsAndNeverShowsHalfACharacter) {
  TypewritterEffectNew& t = lone_typer(0.02f);  // one unit per frame
  // Four units in all, so four frames: the second frame reaches only the first half of the pair
  // and the label stays unchanged, the third completes it, and the fourth adds "!" and sets the
  // flag.
  t.m_text = "\xC3\xA9\xF0\x9F\xA7\x9F!";       // U+00E9, U+1F9DF (two units), "!"
  frame();
  EXPECT_EQ(label(t), "\xC3\xA9");
  frame();
  EXPECT_EQ(label(t), "\xC3\xA9");  // the first half of the pair
  frame();
  EXPECT_EQ(label(t), "\xC3\xA9\xF0\x9F\xA7\x9F");
  EXPECT_FALSE(t.flag);
  frame();
  EXPECT_EQ(label(t), t.m_text);
  EXPECT_TRUE(t.flag);
}

TEST_F(DialogueTest, MalformedTextIsRevealedWithReplacementCharacters) {
  TypewritterEffectNew& t = lone_typer(0.0001f);
  // The interval is short enough to reveal everything in one frame. Each of the two stray bytes
  // becomes its own U+FFFD (EF BF BD), so the label is valid UTF-8 although m_text is not.
  t.m_text = std::string("a\xF0\x9F", 3);  // a truncated four-byte sequence
  frame();
  EXPECT_EQ(label(t), "a\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_TRUE(t.flag);
}

TEST_F(DialogueTest, EnablingTheTypewriterSlowsTheGameAndDisablingItRestoresAndClears) {
  GameObject& o = world.create_object("Typer");
  // The component is added while the object is inactive, so the enable happens at
  // set_active(true). No frame runs in this test: the slowdown, the return to 1 and the clearing
  // of both strings must take effect within set_active itself.
  o.set_active(false);
  auto& t = o.add_component<TypewritterEffectNew>();
  o.set_active(true);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.02f);
  t.m_text = "abc";
  t.m_partialText = "ab";
  o.set_active(false);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
  EXPECT_EQ(t.m_text, "");
  EXPECT_EQ(t.m_partialText, "");
}

TEST_F(DialogueTest, DisablePanelHidesThePanelAfterItsDelay) {
  GameObject& panel = world.create_object("Panel");
  TypewritterEffectNew& t = lone_typer(0.01f);
  t.panel = &panel;
  t.timeToDeactivate = 1.0f;
  ASSERT_TRUE(t.call("DisablePanel"));
  run_game_seconds(0.9f);
  EXPECT_TRUE(panel.active_self());
  run_game_seconds(0.2f);
  EXPECT_FALSE(panel.active_self());
}

TEST_F(DialogueTest, TwoHidesWithinHalfASecondOfGameTimeCountOnce) {
  start_chapter(0);
  // Moves past the opening half second, in which a hide is refused anyway.
  run_game_seconds(1.0f);
  typer().m_text = "first";
  dialogue().HideChatWindow();
  EXPECT_EQ(typer().m_text, "");
  run_game_seconds(0.4f);
  typer().m_text = "second";
  dialogue().HideChatWindow();
  EXPECT_EQ(typer().m_text, "second");
  // The accepted hide was at about 1.0 s, the refused one at 1.4 s, and this one comes at 1.6 s.
  // It counts, although only 0.2 s have passed since the refused call, so a refused hide does not
  // restart the half second.
  run_game_seconds(0.2f);
  dialogue().HideChatWindow();
  EXPECT_EQ(typer().m_text, "");
}

TEST_F(DialogueTest, AHideInTheFirstHalfSecondOfTheGameIsRefused) {
  start_chapter(0);
  typer().m_text = "early";
  dialogue().HideChatWindow();
  EXPECT_EQ(typer().m_text, "early");
}

TEST_F(DialogueTest, AChatStaysOpenInLevelZeroAndClosesTwoAndAHalfSecondsLaterFromLevelOne) {
  for (const int level : {0, 3}) {
    start_chapter(level);
    run_game_seconds(3.5f);  // past the dialogue window's own hide 3 s after its first frame
    // The capture is emptied so that "chated" can come only from the chat started below, not from
    // the chapter's start or the previous round.
    Log::clear_capture();
    controller()->start_sequence(dialogue().ShowChatWindow("Go north"));
    // Counted from the start of the sequence, the checks fall at 0.45, 0.55, 2.45 and 2.55 s. The
    // text therefore appears at 0.5 s and, from level one on, goes at 2.5 s; in level zero it
    // stays and nothing is logged.
    run_game_seconds(0.45f);
    EXPECT_EQ(typer().m_text, "") << "level " << level;
    run_game_seconds(0.1f);
    EXPECT_EQ(typer().m_text, "Go north") << "level " << level;
    run_game_seconds(1.9f);
    EXPECT_EQ(typer().m_text, "Go north") << "level " << level;
    run_game_seconds(0.1f);
    EXPECT_EQ(typer().m_text, level == 0 ? "Go north" : "") << "level " << level;
    EXPECT_EQ(Log::contains("chated"), level != 0) << "level " << level;
  }
}

TEST_F(DialogueTest, AChatRunEndsWithItsCallerWhenTheLevelIsReplaced) {
  start_chapter(3);
  run_game_seconds(1.0f);
  controller()->start_sequence(dialogue().ShowChatWindow("Never shown"));
  // The sequence runs on the controller, so destroying its object must end it. One second is well
  // past the 0.5 s at which the text would have appeared.
  world.destroy(controller()->game_object());
  run_game_seconds(1.0f);
  EXPECT_EQ(typer().m_text, "");
}

TEST_F(DialogueTest, WaitLogsHideAndInLevelZeroClosesTheWindowAndCountsTheChat) {
  // Set before start_chapter so that it applies to the level being built. With a single chat to
  // count, the window's own hide takes totalChatCounts to 0, and the stored level rises to 1
  // within the 2.1 s that follow.
  configure_level = [](LevelController& l, int) {
    l.dependOnChat = true;
    l.totalChatCounts = 1;
  };
  start_chapter(0);
  typer().m_text = "Welcome";
  run_game_seconds(3.1f);
  EXPECT_TRUE(Log::contains("hide"));
  EXPECT_EQ(typer().m_text, "");
  EXPECT_EQ(controller()->totalChatCounts, 0);
  run_game_seconds(2.1f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 1);
}

TEST_F(DialogueTest, TheCoinCounterShowsTheStoredBalance) {
  PlayerPrefLevelControllers::SetCoinsCount(1250);
  start_chapter(1);
  EXPECT_EQ(text_of("Canvas/CoinText"), "1250");
}

TEST_F(DialogueTest, ThePickedWeaponPanelShowsTheWeaponsPictureForTwoSeconds) {
  start_chapter(1);
  GameObject& panel = world.create_object("WeaponPanel");
  panel.set_active(false);
  std::vector<GameObject*> pictures;
  for (int n = 0; n < 3; ++n) {
    GameObject& p = world.create_object("Picture " + std::to_string(n));
    p.add_component<ui::Image>();
    p.set_active(false);
    pictures.push_back(&p);
    dialogue().weaponImages.emplace_back(p.get_component<ui::Image>());
  }
  dialogue().weaponPickedPanel = &panel;

  // With three pictures the valid indices are 0 to 2, so 3 and -1 test both edges. A refused index
  // must not open the panel, which would otherwise come up without a picture.
  dialogue().SetWeaponImage(3);
  EXPECT_TRUE(Log::contains("ID No. for Image change is Out Of the Bound."));
  EXPECT_FALSE(panel.active_self());
  dialogue().SetWeaponImage(-1);
  EXPECT_FALSE(panel.active_self());

  dialogue().SetWeaponImage(2);
  EXPECT_TRUE(panel.active_self());
  EXPECT_TRUE(pictures[2]->active_self());
  run_game_seconds(1.9f);
  EXPECT_TRUE(panel.active_self());
  run_game_seconds(0.2f);
  EXPECT_FALSE(panel.active_self());
  EXPECT_FALSE(pictures[2]->active_self());
}

TEST_F(DialogueTest, PauseThenResumeStopsAndRestartsTimeAndAsksForAnAdOnPauseOnly) {
  engine::Registry::instance()
      .component<AdsStandIn>("AdsCallingManager")
      .operation("showAdds", &AdsStandIn::showAdds);
  GameObject& ads_object = world.create_object("Ads");
  auto& ads = ads_object.add_component<AdsStandIn>();
  world.keep_across_scene_loads(ads_object);
  start_chapter(1);
  dialogue().Pause();
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);
  EXPECT_TRUE(shown("Canvas/PausePanel"));
  EXPECT_EQ(ads.shown, 1);
  dialogue().Resume();
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
  EXPECT_FALSE(shown("Canvas/PausePanel"));
  EXPECT_EQ(ads.shown, 1);
}

TEST_F(DialogueTest, PauseWithoutAnAdManagerStillPauses) {
  start_chapter(1);
  dialogue().Pause();
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);
  EXPECT_TRUE(shown("Canvas/PausePanel"));
}

TEST_F(DialogueTest, RestartRebuildsTheSameStoredLevelAndHomeLoadsTheNamedScene) {
  start_chapter(4);
  dialogue().Pause();
  dialogue().Restart();
  // Counted in frames, since the pause had stopped game time: one frame for the scene load and one
  // for the level to be built.
  run_frames(2);
  EXPECT_EQ(live_level(), "Level 4");
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
  // The name is given in lower case and still finds the scene "MainMenu".
  dialogue().Home("mainmenu");
  frame();
  EXPECT_EQ(world.active_scene_name(), "MainMenu");
}

TEST_F(DialogueTest, DisableUiAfterSomeTimeHidesItsObjectAfterEachEnable) {
  GameObject& notice = world.create_object("Notice");
  notice.set_active(false);
  // The delay is set while the object is inactive, so the first enable already uses it. The second
  // enable must start a full 1.5 s of its own.
  notice.add_component<DisableUiAfterSomeTIme>().timeToArrive = 1.5f;
  notice.set_active(true);
  run_game_seconds(1.4f);
  EXPECT_TRUE(notice.active_self());
  run_game_seconds(0.2f);
  EXPECT_FALSE(notice.active_self());
  notice.set_active(true);
  run_game_seconds(1.6f);
  EXPECT_FALSE(notice.active_self());
}

TEST_F(DialogueTest, TimeScaleOnDisableEnableRestoresOneOnItsConfiguredEventsOnly) {
  GameObject& panel = world.create_object("Panel");
  panel.set_active(false);
  auto& restore = panel.add_component<TimeScaleOnDisableEnable>();
  // Only the disable flag is set, so enabling has to leave the stopped clock at 0 and disabling
  // alone brings it back to 1.
  restore.onDisableFlag = true;
  world.clock().set_time_scale(0.0f);
  panel.set_active(true);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);
  panel.set_active(false);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
}

TEST_F(DialogueTest, ThePauseMenuHolderFindsTheHud) {
  start_chapter(1);
  auto& holder = world.create_object("PauseMenu").add_component<OnEnablePauseMenu>();
  EXPECT_EQ(holder.gamePlayHud.get(), &hud());
}

}  // namespace
}  // namespace hm::game::testing
