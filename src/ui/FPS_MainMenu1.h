#pragma once
// The pause and options menu, drawn with the immediate-mode GUI over a paused game. The player's menu
// input (Escape, the pad's start button) opens and closes it by enabling and disabling this component
// and stops or restores time; the menu's own buttons resume, restart, pick one of three game types
// (each shows its own group of NPCs), switch the player's options and quit. The options live in the
// player and its weapon pivot, so the menu only shows and flips them.

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/fps/fps_hooks.h"
#include "platform/ui/gui_style.h"

namespace hm::fps {
class PlayerVitals;
}

namespace hm::game {

class FPS_MainMenu1 : public engine::Component, public fps::PauseMenuHook {
 public:
  // The game types, in the order of NpcGroups and of the stored "Game Type".
  enum class GameType { story = 0, faction_war = 1, wave_survival = 2 };
  static constexpr int kGameTypeCount = 3;

  engine::Handle<fps::PlayerVitals> PlayerVitalsComponent;  // internal: the main camera rig's player
  bool useMainMenu = true;                                  // whether the player's menu input may open it
  bool scaleWithScreenSize = false;               // sizes from the screen instead of the fixed pixel values
  std::vector<engine::ObjectHandle> NpcGroups;    // story, faction war, wave survival
  std::string font;                               // font asset path put into the GUI skin; empty: the default
  engine::Color GuiTint{0.0f, 0.0f, 0.0f, 0.0f};  // multiplies the whole menu
  engine::Color btnTextColor{0.0f, 0.0f, 0.0f, 0.0f};        // plain buttons
  engine::Color btnActiveTextColor{0.0f, 0.0f, 0.0f, 0.0f};  // option buttons whose option is on
  bool initSyles = false;                                    // internal: styles built
  float fontSizeScaled = 0.025f;                             // button font size, fraction of the screen width
  float titleFontSizeScaled = 0.0f;                          // title font size, fraction of the screen width
  int fontSize = 14;                                         // pixels
  int titleFontSize = 14;                                    // pixels
  float menuPosV = 0.3f;                       // top of the button grid, fraction of the screen height
  float menuPosH = 0.5f;                       // centre of the menu, fraction of the screen width
  float buttonHeight = 0.0f;                   // pixels
  float buttonWidth = 0.0f;                    // pixels
  float buttonHeightScaled = 0.075f;           // fraction of the screen height
  float buttonWidthScaled = 0.31f;             // fraction of the screen width
  float buttonHeightAmt = 0.0f;                // internal: button height in effect, pixels
  float buttonWidthAmt = 0.0f;                 // internal: button width in effect, pixels
  float buttonSpacing = 10.0f;                 // pixels between buttons
  float buttonV = 0.0f;                        // internal: top of the left column, GUI pixels
  float buttonH = 0.0f;                        // internal: left edge of the left column, GUI pixels
  bool resumePress = false;                    // internal: "Resume Game" was pressed; the next frame closes
  engine::Handle<audio::AudioSource> aSource;  // internal: made on the first frame, flat
  audio::ClipAsset buttonClickFx;
  float buttonFxVol = 1.0f;
  audio::ClipAsset invulClickFx;  // invulnerability switched on
  float invulFxVol = 1.0f;
  audio::ClipAsset giveAllClickFx;
  float giveAllFxVol = 1.0f;
  audio::ClipAsset beepClickFx;  // an option switched off, or a game type that cannot be played
  float beepFxVol = 1.0f;
  ui::GuiStyle toggleButtonStyle1;  // internal: "Invulnerable"
  ui::GuiStyle toggleButtonStyle2;  // internal: "Hunger and Thirst"
  ui::GuiStyle toggleButtonStyle3;  // internal: "Free Aim Zooming"
  ui::GuiStyle mainButtonSyle;      // internal: plain buttons
  ui::GuiStyle mapButtonStyle;      // internal: the game-type buttons
  bool npcGoupsNull = false;        // internal: NpcGroups cannot serve the game types; they only beep
  ui::GuiStyle titleStyle;          // internal
  bool hungerThirstActive = false;  // internal: whether the menu has hunger and thirst on

  void start() override;
  void update() override;
  void on_gui() override;

  bool use_main_menu() const override { return useMainMenu; }

  // Plays `clip` on the menu's own source at `vol` (0 to 1).
  void PlayButtonFx(const audio::ClipAsset& clip, float vol) const;

 private:
  fps::PlayerVitals* player();  // found again when the level that held it was replaced
  void show_stored_game_type();
  void build_styles();
  void apply_sizes(float screen_width, float screen_height);
  void draw_left_column(float top, float row_step);
  void draw_right_column(float left, float top, float row_step);
  void choose_game_type(GameType type);
  void toggle_invulnerable();
  void toggle_hunger_and_thirst();
  void toggle_free_aim_zooming();
  void exit_game();
};

}  // namespace hm::game
