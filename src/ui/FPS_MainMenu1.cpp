/*
 * Draws the pause menu in immediate mode and applies what its buttons choose. start prepares the
 * sound source, shows the stored game type's NPC group and disables the component; while it is
 * enabled, on_gui recomputes colours and sizes, then draws and handles both button columns.
 * Resuming takes two steps: the button sets resumePress, and update later restores time and closes
 * the menu. Choosing a game type goes through the preference store and a map restart, and start
 * reads the stored type back.
 */
#include "ui/FPS_MainMenu1.h"

#include <cmath>
#include <string>

#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_pivot.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/gui.h"
#include "progress/pref_keys.h"

namespace hm::game {
namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};  // the engine's standard grey: an option that is off
constexpr const char* kTitle = "Paused";
constexpr int kRows = 5;

// Normal and active share a colour, so pressing a button does not change its text; passing the
// same colour twice removes the hover effect too.
void set_text_colors(ui::GuiStyle& style, const engine::Color normal_and_active, const engine::Color hover) {
  style.normal.text_color = normal_and_active;
  style.active.text_color = normal_and_active;
  style.hover.text_color = hover;
}

// Halves go to the even neighbour, as the default rounding mode does.
int scaled_font_size(const float fraction, const float screen_width) {
  // For example, 0.025 of a 1300 pixel width is 32.5 and gives 32.
  return static_cast<int>(std::nearbyint(fraction * screen_width));
}

}  // namespace

void FPS_MainMenu1::start() {
  auto& source = game_object().add_component<audio::AudioSource>();
  source.spatial_blend = 0.0f;
  source.volume = 1.0f;
  source.play_on_awake = false;
  aSource = &source;

  // Thirst alone decides the starting state, since the menu switches hunger and thirst together.
  // Without a player the flag keeps its field value.
  if (const fps::PlayerVitals* vitals = player()) hungerThirstActive = vitals->use_player_thirst;
  // Also sets npcGoupsNull, which build_styles and choose_game_type rely on.
  show_stored_game_type();
  set_enabled(false);  // closed until the menu input opens it
}

void FPS_MainMenu1::update() {
  if (!resumePress) return;
  fps::PlayerVitals* vitals = player();
  // Puts back the time scale the player remembered, which need not be 1; normal speed is the
  // fallback when no player is found.
  world().clock().set_time_scale(vitals != nullptr ? vitals->remembered_time_scale : 1.0f);
  resumePress = false;
  if (vitals != nullptr) {
    // Clear the player's own flags as well, or it would still count as paused with the menu shown.
    vitals->paused = false;
    vitals->menu_shown = false;
  }
  set_enabled(false);
}

void FPS_MainMenu1::on_gui() {
  ui::Gui::set_color(GuiTint);
  // Styles are copied from the skin only once, so the colours and sizes set below are reapplied on
  // each call.
  if (!initSyles) build_styles();
  set_text_colors(mainButtonSyle, btnTextColor, kWhite);

  const fps::PlayerVitals* vitals = player();
  const fps::WeaponPivot* pivot = vitals != nullptr ? vitals->find_weapon_pivot() : nullptr;
  // An option's colour ignores hovering, so it shows only whether the option is on.
  const auto option = [this](ui::GuiStyle& style, const bool on) {
    const engine::Color color = on ? btnActiveTextColor : kGrey;
    set_text_colors(style, color, color);
  };
  option(toggleButtonStyle1, vitals != nullptr && vitals->invulnerable);
  option(toggleButtonStyle2, hungerThirstActive);
  option(toggleButtonStyle3, pivot != nullptr && pivot->free_aim_zooming);

  const float width = static_cast<float>(app::Screen::width());
  const float height = static_cast<float>(app::Screen::height());
  // Must run before the layout below, which reads the button height and width it stores.
  apply_sizes(width, height);

  const float h = buttonHeightAmt;
  const float w = buttonWidthAmt;
  const float s = buttonSpacing;
  // Centres the two columns and the gap between them on menuPosH. With width 1920, menuPosH 0.5, w
  // 595.2 and s 10, the left edge is 359.8 and the right column ends at 1560.2, so the middle is
  // 960.
  buttonH = menuPosH * width - w - 0.5f * s;
  buttonV = menuPosV * height;

  // The frame starts one row above the buttons to make room for the title. Six row steps cover the
  // title and five button rows, leaving one spacing below the last; the width has a spacing at
  // each side and one between the columns.
  const ui::GuiRect frame{buttonH - s, buttonV - h - s, 3.0f * s + 2.0f * w, 6.0f * (h + s)};
  ui::Gui::box(frame);
  ui::Gui::box({frame.x, frame.y, frame.width, h}, kTitle, titleStyle);
  draw_left_column(buttonV, h + s);
  draw_right_column(buttonH + w + s, buttonV, h + s);
}

void FPS_MainMenu1::PlayButtonFx(const audio::ClipAsset& clip, const float vol) const {
  audio::AudioSource* source = aSource.get();
  // Stays silent when the source is absent, as it is before start has run.
  if (source == nullptr) return;
  // The menu has a single source, so each sound replaces the volume and clip of the one before.
  source->volume = vol;
  source->clip = clip;
  source->play();
}

fps::PlayerVitals* FPS_MainMenu1::player() {
  // Searches only while the handle is empty. The result is null when there is no main rig, no
  // player object or no such component on it, so callers test it.
  if (!PlayerVitalsComponent) {
    const fps::CameraRig* rig = fps::CameraRig::main();
    engine::GameObject* object = rig != nullptr ? rig->player_object.get() : nullptr;
    if (object != nullptr) PlayerVitalsComponent = object->get_component<fps::PlayerVitals>();
  }
  return PlayerVitalsComponent.get();
}

// Shows only the NPC group of the stored game type. A stored value that names no game type (an old or
// damaged save) plays the story.
void FPS_MainMenu1::show_stored_game_type() {
  npcGoupsNull = NpcGroups.size() < kGameTypeCount;
  // Stops at the first empty handle among the three groups; the size test above keeps the index in
  // range.
  for (int i = 0; !npcGoupsNull && i < kGameTypeCount; ++i) npcGoupsNull = !NpcGroups[i];
  if (npcGoupsNull) return;

  int type = prefs::PreferenceStore::current().get_int(PrefKeys::GameType, 0);
  if (type < 0 || type >= kGameTypeCount) {
    engine::Log::warning("FPS_MainMenu1: stored game type " + std::to_string(type) +
                         " names no game type; playing the story");
    // Corrects only the local value; the stored one stays as it is.
    type = static_cast<int>(GameType::story);
  }
  // Hides the groups first, including entries past the third, so that only the chosen one is left
  // showing.
  for (const engine::ObjectHandle& group : NpcGroups) {
    if (engine::GameObject* object = group.get()) object->set_active(false);
  }
  // The checks above found this handle filled, and type is now 0 to 2.
  NpcGroups[static_cast<std::size_t>(type)].get()->set_active(true);
}

void FPS_MainMenu1::build_styles() {
  const ui::GuiSkin& skin = ui::Gui::skin();
  toggleButtonStyle1 = skin.button;
  toggleButtonStyle2 = skin.button;
  toggleButtonStyle3 = skin.button;
  mainButtonSyle = skin.button;
  mapButtonStyle = skin.button;
  titleStyle = skin.box;
  // The game-type buttons get their colours only here, so a later change to btnTextColor reaches
  // the main buttons but not these.
  if (npcGoupsNull) {
    set_text_colors(mapButtonStyle, kGrey, kGrey);
  } else {
    set_text_colors(mapButtonStyle, btnTextColor, kWhite);
  }
  // Writes to the GUI skin itself, not to the copies taken above.
  ui::Gui::skin().font = font;
  initSyles = true;
}

void FPS_MainMenu1::apply_sizes(const float screen_width, const float screen_height) {
  int button_font = fontSize;
  int title_font = titleFontSize;
  // Scaled sizes are worked out again on each draw, so the menu follows a change of resolution.
  if (scaleWithScreenSize) {
    buttonHeightAmt = buttonHeightScaled * screen_height;
    buttonWidthAmt = buttonWidthScaled * screen_width;
    button_font = scaled_font_size(fontSizeScaled, screen_width);
    title_font = scaled_font_size(titleFontSizeScaled, screen_width);
  } else {
    buttonHeightAmt = buttonHeight;
    buttonWidthAmt = buttonWidth;
  }
  for (ui::GuiStyle* style :
       {&toggleButtonStyle1, &toggleButtonStyle2, &toggleButtonStyle3, &mainButtonSyle, &mapButtonStyle}) {
    style->font_size = button_font;
  }
  titleStyle.font_size = title_font;
  titleStyle.normal.text_color = kWhite;
}

void FPS_MainMenu1::draw_left_column(const float top, const float row_step) {
  const auto rect = [&](const int row) {
    return ui::GuiRect{buttonH, top + static_cast<float>(row) * row_step, buttonWidthAmt, buttonHeightAmt};
  };
  if (ui::Gui::button(rect(0), "Resume Game", mainButtonSyle)) {
    // Only marks the request; time stays stopped until update handles it.
    resumePress = true;
    PlayButtonFx(buttonClickFx, buttonFxVol);
  }
  if (ui::Gui::button(rect(1), "Restart Map", mainButtonSyle)) {
    if (fps::PlayerVitals* vitals = player()) vitals->restart_map();
    PlayButtonFx(buttonClickFx, buttonFxVol);
    // Closes at once, without the resume path that update takes.
    set_enabled(false);
  }
  if (ui::Gui::button(rect(2), "Story Mode", mapButtonStyle)) choose_game_type(GameType::story);
  if (ui::Gui::button(rect(3), "Faction War", mapButtonStyle)) choose_game_type(GameType::faction_war);
  if (ui::Gui::button(rect(kRows - 1), "Wave Survival", mapButtonStyle))
    choose_game_type(GameType::wave_survival);
}

void FPS_MainMenu1::draw_right_column(const float left, const float top, const float row_step) {
  const auto rect = [&](const int row) {
    return ui::GuiRect{left, top + static_cast<float>(row) * row_step, buttonWidthAmt, buttonHeightAmt};
  };
  if (ui::Gui::button(rect(0), "Give All Weapons", mainButtonSyle)) {
    const fps::PlayerVitals* vitals = player();
    // Without a player or an inventory nothing is given, though the click still sounds.
    if (fps::WeaponInventory* inventory = vitals != nullptr ? vitals->weapon_inventory() : nullptr) {
      inventory->GiveAllWeaponsAndAmmo();
    }
    PlayButtonFx(giveAllClickFx, giveAllFxVol);
  }
  if (ui::Gui::button(rect(1), "Invulnerable", toggleButtonStyle1)) toggle_invulnerable();
  if (ui::Gui::button(rect(2), "Hunger and Thirst", toggleButtonStyle2)) toggle_hunger_and_thirst();
  if (ui::Gui::button(rect(3), "Free Aim Zooming", toggleButtonStyle3)) toggle_free_aim_zooming();
  if (ui::Gui::button(rect(kRows - 1), "Exit Game", mainButtonSyle)) exit_game();
}

void FPS_MainMenu1::choose_game_type(const GameType type) {
  // With unusable NPC groups the choice only beeps: nothing is stored and the menu stays open.
  if (npcGoupsNull) {
    PlayButtonFx(beepClickFx, beepFxVol);
    return;
  }
  // Stored before the restart, because the menu's start reads this key to pick the NPC group.
  prefs::PreferenceStore::current().set_int(PrefKeys::GameType, static_cast<int>(type));
  if (fps::PlayerVitals* vitals = player()) vitals->restart_map();
  PlayButtonFx(buttonClickFx, buttonFxVol);
  set_enabled(false);
}

void FPS_MainMenu1::toggle_invulnerable() {
  fps::PlayerVitals* vitals = player();
  if (vitals == nullptr) return;
  vitals->invulnerable = !vitals->invulnerable;
  if (vitals->invulnerable) {
    PlayButtonFx(invulClickFx, invulFxVol);
  } else {
    PlayButtonFx(beepClickFx, beepFxVol);
  }
}

void FPS_MainMenu1::toggle_hunger_and_thirst() {
  fps::PlayerVitals* vitals = player();
  if (vitals == nullptr) return;
  // Switching off clears both flags but leaves the meters alone; they are reset only when
  // switching on.
  if (hungerThirstActive) {
    hungerThirstActive = false;
    vitals->use_player_hunger = false;
    vitals->use_player_thirst = false;
    PlayButtonFx(beepClickFx, beepFxVol);
    return;
  }
  PlayButtonFx(buttonClickFx, buttonFxVol);
  vitals->use_player_hunger = true;
  vitals->use_player_thirst = true;
  // Both meters start again from empty.
  vitals->update_hunger(-vitals->max_hunger_points);
  vitals->update_thirst(-vitals->max_thirst_points);
  hungerThirstActive = true;
}

void FPS_MainMenu1::toggle_free_aim_zooming() {
  const fps::PlayerVitals* vitals = player();
  fps::WeaponPivot* pivot = vitals != nullptr ? vitals->find_weapon_pivot() : nullptr;
  if (pivot == nullptr) return;
  // The pivot flips its own option and its answer picks the sound; the button's colour follows on
  // the next draw from free_aim_zooming.
  if (pivot->toggle_free_aim_zooming()) {
    PlayButtonFx(buttonClickFx, buttonFxVol);
  } else {
    PlayButtonFx(beepClickFx, beepFxVol);
  }
}

// The next run starts in the story whatever was played.
void FPS_MainMenu1::exit_game() {
  // Written before quitting, so that the next start finds the story type in the store.
  prefs::PreferenceStore::current().set_int(PrefKeys::GameType, static_cast<int>(GameType::story));
  PlayButtonFx(buttonClickFx, buttonFxVol);
  app::Application::quit();
}

}  // namespace hm::game
