#pragma once
// The in-level dialogue window (objective and story lines, revealed by the typewriter), the coin
// counter, the picked-weapon panel, and the pause, resume, restart and home controls.
//
// The window's panel animator toggles between shown and hidden on each "AnimTrigger": the same
// trigger opens and closes it. Every wait and schedule here counts seconds of game time.

#include <string>
#include <vector>

#include "level/level_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"

namespace hm::ui {
class Image;
class Text;
}  // namespace hm::ui

namespace hm::game {

class TypewritterEffectNew;

class UI_Controller : public engine::Component, public LevelDialogue {
 public:
  engine::ObjectHandle weaponPickedPanel;
  std::vector<engine::Handle<ui::Image>> weaponImages;     // entry N pictures weapon number N
  engine::Handle<TypewritterEffectNew> typewritterEffect;  // found on the first frame when not set
  engine::ObjectHandle chatCloseButton;
  engine::Handle<ui::Text> coinText;
  engine::ObjectHandle Pausepanel;

  void start() override;

  // The chat run of one line. The caller starts it on its own component, so it lives and dies with
  // the caller; it reaches this window through a handle and ends if the window is gone.
  engine::Sequence ShowChatWindow(std::string chatString) override;
  void HideChatWindow() override;  // accepted at most once per 0.5 seconds of game time
  void CheckLevelCompleteOnFinishChat() override;
  void UpdateCoinsBar() override;
  engine::ObjectHandle chat_close_button() const override { return chatCloseButton; }
  void SetWeaponImage(int id);
  void HideWeaponWindow();
  void Restart();
  void Home(const std::string& scenename);
  void Pause();
  void Resume();
  void wait();

  static constexpr float kHideGuardSeconds = 0.5f;  // game time between two accepted hides

 private:
  void FireChatTrigger() const;  // "AnimTrigger" on the typewriter panel's animator
  void ShowAd() const;           // the ad manager's showAdds, when there is an ad manager

  int lastImageActive = 0;
  engine::Handle<engine::Component> adscaling;  // the scene's "AdsCallingManager", found on the first frame
  float timeLastClicked = 0.0f;                 // game time of the last accepted hide
};

}  // namespace hm::game
