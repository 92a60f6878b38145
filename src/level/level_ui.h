#pragma once
// What the level's components need of the chapter scene's screens, declared here so that this folder
// never includes the game's UI: GamePlayHud implements LevelHud, UI_Controller LevelDialogue and
// MoveUiElemetToCorners CoinFlight. The UI's type registration names the implementing types to
// GameReferences (set_level_ui_types), which finds them in the scene.

#include <string>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/sequence.h"
#include "platform/engine/template_ref.h"
#include "platform/engine/type_key.h"

namespace hm::game {

// The in-level HUD.
class LevelHud {
 public:
  virtual ~LevelHud() = default;
  virtual void FadeInFadeOutFunc() = 0;
  virtual void levelcomplete() = 0;  // the level-complete screen, then the next chapter's scene
  virtual void LevelFailed() = 0;
  virtual void rateus() = 0;
  virtual void LoadSceneAsync(const std::string& sceneName) = 0;
  virtual void LoadCurrentSceneAsync() = 0;
  // The level templates: entry N is level N.
  virtual const std::vector<engine::TemplateRef>& level_templates() const = 0;
  // HUD objects that a level shows and hides.
  virtual engine::ObjectHandle hud_root() const = 0;
  virtual engine::ObjectHandle movement_controls() const = 0;
  virtual engine::ObjectHandle tutorial_close_sign() const = 0;
  virtual engine::ObjectHandle tutorial_text() const = 0;
  virtual engine::ObjectHandle aiming_image() const = 0;
};

// The dialogue window.
class LevelDialogue {
 public:
  virtual ~LevelDialogue() = default;
  virtual engine::Sequence ShowChatWindow(std::string chatString) = 0;
  virtual void HideChatWindow() = 0;
  virtual void CheckLevelCompleteOnFinishChat() = 0;
  virtual void UpdateCoinsBar() = 0;
  virtual engine::ObjectHandle chat_close_button() const = 0;
};

// The picked-up coin's flight to its corner of the screen.
class CoinFlight {
 public:
  virtual ~CoinFlight() = default;
  virtual void fly_from(engine::Vec3 screen_point) = 0;
  virtual engine::ObjectHandle coin_bar_picture() const = 0;
};

// The component types that implement the interfaces above; null until the UI registers them.
struct LevelUiTypes {
  engine::TypeKey hud = nullptr;
  engine::TypeKey dialogue = nullptr;
  engine::TypeKey coin_flight = nullptr;
};

}  // namespace hm::game
