// The pause menu: its layout, how it opens and closes with the time scale, its game types and NPC
// groups, and what each option button does to the player.

#include <string>
#include <string_view>

#include "game_ui/pause_menu_fixture.h"
#include "platform/input/key.h"

namespace hm::game::testing {
namespace {

using ui::GuiControlKind;

// The pressed colour must equal the normal one; just hovering may differ.
void expect_text_colors(const ui::GuiStyle& style, const engine::Color normal, const engine::Color hover) {
  EXPECT_EQ(style.normal.text_color, normal);
  EXPECT_EQ(style.active.text_color, normal);
  EXPECT_EQ(style.hover.text_color, hover);
}

// The expected values follow from the screen: a button is 0.31 x 1920 = 595.2 wide and 0.075 x
// 1080 = 81 high, the first row starts at 0.3 x 1080 = 324, and the font is 0.025 x 1920 = 48. The
// columns lie 5 pixels either side of the centre, 960, so the left one starts at 960 - 5 - 595.2 =
// 359.8.
TEST_F(PauseMenuFixture, ScaledLayoutOnAFullHdScreen) {
  start_arena();
  open_menu();
  const ui::GuiControl& resume = button("Resume Game");
  EXPECT_FLOAT_EQ(resume.rect.x, 359.8f);
  EXPECT_FLOAT_EQ(resume.rect.y, 324.0f);
  EXPECT_FLOAT_EQ(resume.rect.width, 595.2f);
  EXPECT_FLOAT_EQ(resume.rect.height, 81.0f);
  EXPECT_FLOAT_EQ(resume.font_size, 48.0f);
  EXPECT_FLOAT_EQ(button("Give All Weapons").rect.x, 965.0f);
  // Exit Game is on the fifth row; rows are 91 apart, the button height of 81 plus a gap of 10.
  EXPECT_FLOAT_EQ(button("Exit Game").rect.y, 324.0f + 4.0f * 91.0f);

  const ui::GuiControl* background = ui->gui().find(GuiControlKind::box, "");
  ASSERT_NE(background, nullptr);
  // The background reaches 10 pixels beyond the columns: 2 x 595.2 + 10 between them + 20 outside
  // = 1220.4. It starts one row above the buttons to make room for the title, and its height is
  // six rows of 91.
  EXPECT_FLOAT_EQ(background->rect.x, 349.8f);
  EXPECT_FLOAT_EQ(background->rect.y, 233.0f);
  EXPECT_FLOAT_EQ(background->rect.width, 1220.4f);
  EXPECT_FLOAT_EQ(background->rect.height, 546.0f);
  const ui::GuiControl* title = ui->gui().find(GuiControlKind::box, "Paused");
  ASSERT_NE(title, nullptr);
  EXPECT_FLOAT_EQ(title->rect.height, 81.0f);
  EXPECT_EQ(title->text_color, kWhite);
}

TEST_F(PauseMenuFixture, FixedLayoutUsesThePixelSizes) {
  // Must be set before start_arena(), which copies it into the menu while building the scene.
  scale_with_screen = false;
  start_arena();
  menu().buttonWidth = 200.0f;
  menu().buttonHeight = 40.0f;
  menu().fontSize = 20;
  open_menu();
  const ui::GuiControl& restart = button("Restart Map");
  EXPECT_FLOAT_EQ(restart.rect.x, 960.0f - 200.0f - 5.0f);
  // Second row: the start stays at 0.3 of the screen height, while the step is now the 40 pixel
  // button plus the gap of 10.
  EXPECT_FLOAT_EQ(restart.rect.y, 324.0f + 50.0f);
  EXPECT_FLOAT_EQ(restart.rect.width, 200.0f);
  EXPECT_FLOAT_EQ(restart.font_size, 20.0f);
  EXPECT_FLOAT_EQ(button("Invulnerable").rect.x, 960.0f + 5.0f);
}

// The half-way font size goes to the even neighbour: 0.025 x 1900 = 47.5 gives 48, x 1860 = 46.5 gives 46.
TEST_F(PauseMenuFixture, ScaledFontSizesRoundHalvesToEven) {
  start_arena();
  // The two widths together pin the rule down: rounding halves up would give 47 here, and cutting
  // the fraction off would give 47 for the 1900 width below.
  app::Screen::report_size(1860, 1080, false);
  open_menu();
  EXPECT_FLOAT_EQ(button("Resume Game").font_size, 46.0f);
  // Resized while the menu is open; the next frame lays it out again with the new size.
  app::Screen::report_size(1900, 1080, false);
  frame();
  EXPECT_FLOAT_EQ(button("Resume Game").font_size, 48.0f);
}

TEST_F(PauseMenuFixture, StartsClosedWithAFlatSoundSourceAndThePlayersThirstSwitch) {
  start_arena();
  EXPECT_FALSE(menu().enabled());
  EXPECT_EQ(ui->gui().find(GuiControlKind::button, "Resume Game"), nullptr) << "nothing drawn while closed";
  const audio::AudioSource* source = menu().aSource.get();
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->spatial_blend, 0.0f);
  EXPECT_FALSE(source->play_on_awake);
  // The switch mirrors the player's own hunger and thirst settings, which are off in this arena.
  EXPECT_FALSE(menu().hungerThirstActive);
  EXPECT_EQ(menu().PlayerVitalsComponent.get(), &vitals());
}

struct GroupCase {
  int stored;  // "Game Type" before the level starts
  const char* shown;
};

class StoredGameType : public PauseMenuFixture, public ::testing::WithParamInterface<GroupCase> {};

// A stored number that names no game type (an old or damaged save) plays the story instead of
// reaching past the list.
TEST_P(StoredGameType, ShowsOnlyItsNpcGroup) {
  const GroupCase c = GetParam();
  // Stored before the arena loads, because the menu picks the group to show as the level starts.
  store.set_int(PrefKeys::GameType, c.stored);
  start_arena();
  for (const char* group : {"Group0", "Group1", "Group2"}) {
    // The string_view makes this a comparison of text; two plain char pointers would be compared
    // by address.
    EXPECT_EQ(group_shown(group), std::string_view(group) == c.shown) << group;
  }
  EXPECT_FALSE(menu().npcGoupsNull);
  const bool known = c.stored >= 0 && c.stored <= 2;
  // The warning must appear for unknown numbers and must be absent for 0, 1 and 2, so both
  // directions are tested by one equality.
  EXPECT_EQ(engine::Log::contains("FPS_MainMenu1: stored game type " + std::to_string(c.stored) +
                                  " names no game type; playing the story"),
            !known);
}

// 3 and -1 lie just outside the known range on either side and fall back to the story's group.
INSTANTIATE_TEST_SUITE_P(Types, StoredGameType,
                         ::testing::Values(GroupCase{0, "Group0"}, GroupCase{1, "Group1"},
                                           GroupCase{2, "Group2"}, GroupCase{3, "Group0"},
                                           GroupCase{-1, "Group0"}));

TEST_F(PauseMenuFixture, MenuInputOpensItAndResumeClosesItOnTheNextFrameWithTheRememberedScale) {
  start_arena();
  // A scale other than 1 shows that closing restores the remembered value and not a fixed default.
  world.clock().set_time_scale(0.35f);  // bullet time when the player paused
  input->press(input::Key::escape);
  frame();
  input->release(input::Key::escape);
  EXPECT_TRUE(menu().enabled());
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);
  // One more frame draws the open menu, so that its buttons exist for the click.
  frame();

  press("Resume Game");
  // Resuming takes two frames: the click sets resumePress and plays the sound, and the frame after
  // it closes the menu, clears the flag and restores the scale.
  EXPECT_TRUE(menu().resumePress);
  EXPECT_EQ(played(), "click");
  EXPECT_TRUE(menu().enabled()) << "the press is handled on the next frame";
  frame();
  EXPECT_FALSE(menu().enabled());
  EXPECT_FALSE(menu().resumePress);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.35f);
  EXPECT_FALSE(vitals().paused);
  EXPECT_FALSE(vitals().menu_shown);
}

TEST_F(PauseMenuFixture, APlayerWithoutAMenuReferenceFindsTheScenesMenuThroughTheHook) {
  start_arena();
  // The arena never sets main_menu, so the player has to reach the menu through the hook.
  ASSERT_FALSE(vitals().main_menu);
  ASSERT_NE(fps::game_hooks().pause_menu, nullptr);
  EXPECT_EQ(fps::game_hooks().pause_menu(), &menu());
  open_menu();
  EXPECT_TRUE(menu().enabled());
  EXPECT_TRUE(vitals().menu_shown);
}

TEST_F(PauseMenuFixture, AMenuThatRefusesTheInputStaysClosed) {
  start_arena();
  // With this off the menu turns the request down, and the player must not be left believing that
  // a menu is shown.
  menu().useMainMenu = false;
  open_menu();
  EXPECT_FALSE(menu().enabled());
  EXPECT_FALSE(vitals().menu_shown);
}

TEST_F(PauseMenuFixture, RestartMapReloadsTheArena) {
  start_arena();
  open_menu();
  press("Restart Map");
  // The first build came from start_arena(), the second from the restart, which finishes within
  // the frame that press() runs.
  EXPECT_EQ(arena_builds, 2);
  // The reloaded menu closes itself on its first frame, as after start_arena(). menu() searches
  // the world at each call, so from here it returns the new component.
  frame();
  EXPECT_FALSE(menu().enabled()) << "the new arena's menu closed itself";
  // The pause had set the scale to 0, which must not carry over into the new arena.
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
}

TEST_F(PauseMenuFixture, AGameTypeButtonStoresItAndRestartsWithItsGroup) {
  start_arena();
  open_menu();
  press("Wave Survival");
  // The type has to be in the store before the reload, since the new menu reads it from there to
  // choose its group.
  EXPECT_EQ(stored_game_type(), 2);
  EXPECT_EQ(arena_builds, 2);
  frame();
  EXPECT_TRUE(group_shown("Group2"));
  EXPECT_FALSE(group_shown("Group0"));
}

TEST_F(PauseMenuFixture, WithTwoNpcGroupsTheGameTypesAreGreyAndOnlyBeep) {
  // One group fewer than the three game types, which makes the menu set npcGoupsNull and disable
  // the type buttons.
  npc_groups = 2;
  // Story Mode would store 0, so starting from 1 makes an unwanted write visible.
  store.set_int(PrefKeys::GameType, 1);
  start_arena();
  EXPECT_TRUE(menu().npcGoupsNull);
  EXPECT_TRUE(group_shown("Group0")) << "the groups are left as the scene has them";
  open_menu();
  // Hovering stays grey as well, whereas with three groups it turns white.
  expect_text_colors(menu().mapButtonStyle, kGrey, kGrey);
  press("Story Mode");
  EXPECT_EQ(played(), "beep");
  EXPECT_EQ(stored_game_type(), 1);
  EXPECT_EQ(arena_builds, 1);
  EXPECT_TRUE(menu().enabled());
}

TEST_F(PauseMenuFixture, ButtonColoursFollowTheOptions) {
  start_arena();
  // One option on and two off, so both the active colour and the grey one are seen on the same
  // screen.
  vitals().invulnerable = true;
  pivot().free_aim_zooming = false;
  open_menu();
  expect_text_colors(menu().mainButtonSyle, kText, kWhite);
  expect_text_colors(menu().mapButtonStyle, kText, kWhite);
  EXPECT_EQ(button("Invulnerable").text_color, kActive);
  EXPECT_EQ(button("Hunger and Thirst").text_color, kGrey);
  EXPECT_EQ(button("Free Aim Zooming").text_color, kGrey);
}

struct ToggleCase {
  const char* label;
  const char* sound_on;  // the clip of switching it on; switching off beeps
};

class OptionToggle : public PauseMenuFixture, public ::testing::WithParamInterface<ToggleCase> {
 protected:
  // Reads the option from the player or the weapon pivot rather than from the button. Hunger and
  // Thirst counts as on when both of the player's switches and the menu's own flag agree.
  bool option_on() {
    const std::string_view label = GetParam().label;
    if (label == "Invulnerable") return vitals().invulnerable;
    if (label == "Free Aim Zooming") return pivot().free_aim_zooming;
    return vitals().use_player_hunger && vitals().use_player_thirst && menu().hungerThirstActive;
  }
};

TEST_P(OptionToggle, SwitchesTheOptionWithItsSoundAndColour) {
  const ToggleCase c = GetParam();
  start_arena();
  open_menu();
  // The starting state is read, not assumed, so the same test serves options that begin on and
  // options that begin off.
  const bool was_on = option_on();
  press(c.label);
  EXPECT_NE(option_on(), was_on);
  EXPECT_EQ(played(), was_on ? "beep" : c.sound_on);
  // The press changes the option during one frame; the button's new colour is checked after a
  // further one.
  frame();
  EXPECT_EQ(button(c.label).text_color, was_on ? kGrey : kActive);
  // The second press must undo the first and play the opposite sound.
  press(c.label);
  EXPECT_EQ(option_on(), was_on);
  EXPECT_EQ(played(), was_on ? c.sound_on : "beep");
}

INSTANTIATE_TEST_SUITE_P(Options, OptionToggle,
                         ::testing::Values(ToggleCase{"Invulnerable", "invulnerable"},
                                           ToggleCase{"Hunger and Thirst", "click"},
                                           ToggleCase{"Free Aim Zooming", "click"}),
                         [](const ::testing::TestParamInfo<ToggleCase>& param) {
                           // GoogleTest does not accept spaces in parameter names, so "Hunger and
                           // Thirst" becomes "HungerandThirst".
                           std::string name = param.param.label;
                           std::erase(name, ' ');
                           return name;
                         });

TEST_F(PauseMenuFixture, HungerAndThirstOnEmptiesBothMetersAndOffStopsThem) {
  start_arena();
  // Both meters start above zero, so reading 0 afterwards shows that switching on reset them.
  vitals().hunger_points = 60.0f;
  vitals().thirst_points = 100.0f;
  open_menu();
  press("Hunger and Thirst");
  EXPECT_TRUE(vitals().use_player_hunger);
  EXPECT_TRUE(vitals().use_player_thirst);
  EXPECT_FLOAT_EQ(vitals().hunger_points, 0.0f);
  EXPECT_FLOAT_EQ(vitals().thirst_points, 0.0f);
  press("Hunger and Thirst");
  EXPECT_FALSE(vitals().use_player_hunger);
  EXPECT_FALSE(vitals().use_player_thirst);
}

TEST_F(PauseMenuFixture, GiveAllWeaponsOwnsEveryWeaponWithFullAmmunition) {
  start_arena();
  open_menu();
  press("Give All Weapons");
  EXPECT_EQ(played(), "give all");
  // Two is the number of weapons the arena builds, and 90 is the max_ammo given to them there.
  for (std::size_t i = 0; i < 2; ++i) {
    const fps::WeaponState* weapon = inventory().weapon_at(i);
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(weapon->owned);
    EXPECT_EQ(weapon->ammo, 90);
  }
  EXPECT_TRUE(menu().enabled()) << "the menu stays open";
}

TEST_F(PauseMenuFixture, ExitGameLeavesTheStoryForTheNextRunAndQuits) {
  // Begins with a type other than the story, so the 0 read at the end must come from the exit
  // button.
  store.set_int(PrefKeys::GameType, 1);
  start_arena();
  open_menu();
  press("Exit Game");
  EXPECT_EQ(stored_game_type(), 0);
  EXPECT_EQ(played(), "click");
  EXPECT_TRUE(app::Application::quit_requested());
}

// The press API: a pointer that goes down and up over a button is a click, as a tap or the mouse.
TEST_F(PauseMenuFixture, APointerPressOnAButtonWorksLikeATap) {
  start_arena();
  open_menu();
  // Copied by value, so the rectangle does not depend on the GUI's own record of the button while
  // the pointer events are sent.
  const ui::GuiRect rect = button("Invulnerable").rect;
  const engine::Vec2 centre{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
  ASSERT_TRUE(ui->gui().pointer_down(centre));
  ui->gui().pointer_up(centre);
  // As with press(), the click reaches the button on the next pass, so the option changes in this
  // frame.
  frame();
  EXPECT_TRUE(vitals().invulnerable);
}

}  // namespace
}  // namespace hm::game::testing
