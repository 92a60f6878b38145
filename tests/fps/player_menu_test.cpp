// The menu input: it opens and closes the pause menu and stops or restores time by four rules.

#include "fps/player_fixture.h"
#include "platform/input/input.h"
#include "platform/input/key.h"

namespace hm::fps::testing {
namespace {

// Presses Escape under different time scales and flags and compares the scale, the remembered
// scale and the menu state that result. A MenuCase row holds the state before the press and the
// one expected after it; the parameterised test writes the first part straight into the clock, the
// vitals and the menu, presses once and checks the rest. That state is written after start_arena,
// because the player and the menu do not exist earlier. The separate tests that follow cover a
// second press, the cursor lock and a menu that refuses to open.
struct MenuCase {
  const char* name;
  float scale_before;
  bool paused;
  bool menu_shown;
  float remembered_before;
  float scale_after;
  float remembered_after;
  bool menu_shown_after;
};

class MenuInputTest : public PlayerFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuInputTest, MenuInputTogglesTheMenuAndAdjustsTheTimeScale) {
  const MenuCase& c = GetParam();
  with_fade = false;
  start_arena();
  world.clock().set_time_scale(c.scale_before);
  vitals().paused = c.paused;
  vitals().menu_shown = c.menu_shown;
  vitals().remembered_time_scale = c.remembered_before;
  // The component must agree with the menu_shown flag, or the row would start from a state in
  // which the two contradict each other.
  menu()->set_enabled(c.menu_shown);

  input->press(input::Key::escape);
  frame();

  EXPECT_FLOAT_EQ(world.clock().time_scale(), c.scale_after);
  EXPECT_FLOAT_EQ(vitals().remembered_time_scale, c.remembered_after);
  EXPECT_EQ(vitals().menu_shown, c.menu_shown_after);
  EXPECT_EQ(menu()->enabled(), c.menu_shown_after);
  // For a row that starts with the menu closed the condition is false at once, so `paused` may
  // keep its value there.
  EXPECT_FALSE(c.menu_shown && vitals().paused) << "closing the menu clears the paused flag";
}

// Closing the menu clears `paused` before the time rules run, so a paused player closing the menu
// gets the remembered scale back.
INSTANTIATE_TEST_SUITE_P(
    FourRules, MenuInputTest,
    ::testing::Values(
        MenuCase{"RunningUnpausedRemembersAndStops", 1.0f, false, false, 0.5f, 0.0f, 1.0f, true},
        MenuCase{"RunningPausedStopsWithoutRemembering", 0.5f, true, false, 0.7f, 0.0f, 0.7f, true},
        MenuCase{"StoppedUnpausedRestores", 0.0f, false, true, 0.5f, 0.5f, 0.5f, false},
        MenuCase{"StoppedPausedStaysStopped", 0.0f, true, false, 0.5f, 0.0f, 0.5f, true},
        MenuCase{"ClosingWhilePausedRestores", 0.0f, true, true, 0.02f, 0.02f, 0.02f, false}),
    [](const ::testing::TestParamInfo<MenuCase>& param) { return std::string(param.param.name); });

TEST_F(PlayerFixture, EscapeTwiceOpensThenClosesAndRestoresSlowMotion) {
  with_fade = false;
  start_arena();
  // A scale other than 1 shows that closing brings back the remembered value and not simply normal
  // speed.
  world.clock().set_time_scale(0.2f);
  input->press(input::Key::escape);
  frame();
  EXPECT_TRUE(menu()->enabled());
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);
  EXPECT_FALSE(input::Input::cursor_locked()) << "the cursor is free while the menu is open";

  // The key goes up for a frame so that the next press counts as a new one and not as a key still
  // held.
  input->release(input::Key::escape);
  frame();
  input->press(input::Key::escape);
  frame();
  EXPECT_FALSE(menu()->enabled());
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.2f);
  EXPECT_TRUE(input::Input::cursor_locked());
}

TEST_F(PlayerFixture, CursorIsHeldOnlyWhileTheGameRunsWithThePlayerInIt) {
  with_fade = false;
  start_arena();
  EXPECT_TRUE(input::Input::cursor_locked());
  // The scale is tiny but not 0, so a plain comparison with 0 would still take the game for
  // running.
  world.clock().set_time_scale(0.000001f);  // behind the level-complete panel
  frame();
  EXPECT_FALSE(input::Input::cursor_locked());
  world.clock().set_time_scale(1.0f);
  // Only the flag changes; the menu component stays disabled and time runs at 1, so the flag alone
  // has to free the cursor.
  vitals().menu_shown = true;
  frame();
  EXPECT_FALSE(input::Input::cursor_locked());
  vitals().menu_shown = false;  // the menu's own resume clears it
  frame();
  EXPECT_TRUE(input::Input::cursor_locked());
  // No frame is stepped before the check, so the deactivation itself must free the cursor.
  vitals().game_object().set_active(false);
  EXPECT_FALSE(input::Input::cursor_locked()) << "a scene without the player gets a free cursor";
}

TEST_F(PlayerFixture, MenuThatRefusesTheInputStaysClosedWhileTimeStillStops) {
  with_fade = false;
  start_arena();
  // use_main_menu() returns this field's current value, so it can still be changed after the scene
  // is built.
  menu()->useMainMenu = false;
  input->press(input::Key::escape);
  frame();
  EXPECT_FALSE(menu()->enabled());
  EXPECT_FALSE(vitals().menu_shown);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);
}

}  // namespace
}  // namespace hm::fps::testing
