#pragma once
// The HUD of every chapter scene. At creation it clones the environment of the stored level; on its
// first frame it builds the level (restores the owned weapons, puts time back to normal, clones the
// level template). It owns the in-level screens outside the dialogue window: level complete, wasted and
// continue for coins, the rate prompt, the settings sliders, the tutorial pop-up, the screen fade and
// the press animations of the on-screen buttons. Its `next` moves to the next chapter's scene.
//
// It also serves the first-person framework's weapon and weapon-inventory updates (fps::HudHook).

#include <string>
#include <vector>

#include "level/level_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/reference_check.h"
#include "platform/engine/sequence.h"
#include "platform/engine/template_ref.h"
#include "platform/fps/fps_hooks.h"

namespace hm::animation {
class Animator;
}
namespace hm::ui {
class Slider;
class Text;
}  // namespace hm::ui

namespace hm::game {

class PlayerReferences;

class GamePlayHud : public engine::Component, public fps::HudHook, public LevelHud {
 public:
  std::vector<engine::TemplateRef> Environments;  // one per chapter: entries 0 to 3
  std::vector<engine::TemplateRef> Levels;        // entry N is level N
  engine::TemplateRef fadeInFadeOutCanvas;        // cloned for each fade; removes itself
  engine::ObjectHandle rateuspanel;
  engine::Handle<PlayerReferences> playerReferences;  // found on the first frame
  engine::ObjectHandle levelcompletes;
  engine::ObjectHandle freePlayModeLevelFail;
  std::vector<engine::ObjectHandle> positions;
  engine::ObjectHandle wasted;
  engine::ObjectHandle wastedText;  // has a Text; its parent is the continue-for-coins panel
  bool deleteAll = false;
  engine::ObjectHandle rateUs;
  engine::ObjectHandle UI;  // root of the whole in-level HUD
  engine::Handle<animation::Animator> UiButtonMountAction;
  engine::Handle<animation::Animator> UiButtonAttackRight;
  engine::Handle<animation::Animator> UiButtonAttackLeft;
  engine::Handle<animation::Animator> UiButtonInventory;
  engine::Handle<animation::Animator> UiButtonBuy;
  engine::Handle<animation::Animator> UiButtonDefence;
  engine::Handle<animation::Animator> UiButtonJump;
  engine::Handle<ui::Text> AutoMode;
  engine::Handle<ui::Text> SwipeMode;
  bool isHorseMounted = false;
  engine::Handle<ui::Slider> sensivityHorizontalSlider;
  engine::Handle<ui::Slider> sensivityVerticalSlider;
  engine::ObjectHandle Totutrial_Text;
  engine::ObjectHandle aimnate_image;
  engine::ObjectHandle cross_sign;  // the tutorial's close sign, visible in level 0 only
  engine::Handle<animation::Animator> aim_animator;
  engine::Handle<animation::Animator> change_weapon;
  engine::ObjectHandle rectile_size;  // the aiming reticle; the weapon update scales it
  engine::ObjectHandle controlles;    // root of the on-screen movement and fire controls
  std::vector<engine::ObjectHandle> Guns;
  engine::Handle<engine::Component> weapons;  // a weapon state (fps::WeaponSlotHook); nothing assigns it

  void awake() override;  // CheckEnvironmentToLoad
  void start() override;  // the level build

  void CheckEnvironmentToLoad();
  // The asset check: a level for every level of the chapter table and an environment for every
  // chapter, none of them empty.
  void check_references(engine::ReferenceCheck& report) const;
  void AnimateButton(engine::Handle<animation::Animator> animator);
  void AnimateJumpButton();
  void AnimateInventoryButton();
  void AnimateAttackRButton();
  void AnimateAttackLButton();
  void AnimateBuyButton();
  void AnimateDefenceButton();
  void SetFirstTimeCounter();
  void SettingsPanelUpdate();
  void SetMoveSensitivityHorizontal(engine::Handle<ui::Slider> horizontalSlider);
  void SetMoveSensitivityVertical(engine::Handle<ui::Slider> verticalSlider);
  void SetFlagMounted();
  void SetFlagUnMounted();
  void SetPlayerAsTarget() {}
  void SetHorseAsTarget() {}
  void GernadeUpdate() {}
  void InstantiateAnalyticsEvent(const std::string& /*eventNameOveride*/) {}
  void InvokePlayerInventoryLoad() {}
  void Cross();
  void SetTimeScale(float timeScaleToSet);  // and back to 1 after 1 second of game time
  void InvokeTimeScale();
  void wait();
  void FadeInFadeOutFunc() override;
  void next();
  void ClearPlayPrefs();
  void levelcomplete() override;
  void LevelFailed() override;
  void WastedSetActive();
  void ResumeFreePlayMode(int coinsToPay);
  void rateus() override;
  void RateUs();
  void Later();
  void LoadSceneAsync(const std::string& sceneName) override;
  void LoadCurrentSceneAsync() override;

  // LevelHud
  const std::vector<engine::TemplateRef>& level_templates() const override { return Levels; }
  engine::ObjectHandle hud_root() const override { return UI; }
  engine::ObjectHandle movement_controls() const override { return controlles; }
  engine::ObjectHandle tutorial_close_sign() const override { return cross_sign; }
  engine::ObjectHandle tutorial_text() const override { return Totutrial_Text; }
  engine::ObjectHandle aiming_image() const override { return aimnate_image; }

  // fps::HudHook
  void aim_ray_hit(bool flesh) override;
  void before_automatic_shot() override;
  void before_weapon_switch() override;

  static constexpr float kLevelCompleteTimeScale = 0.000001f;  // the level stands nearly still
  static constexpr const char* kNotEnoughCoins = "You Don't Have enough Coins! Click on 'NO!' ";

 private:
  void BakeLaterLevelsAhead() const;
  void RestoreOwnedWeapons() const;
  engine::Sequence Wasted();  // hides `wasted` 2 seconds of game time after a failure
};

}  // namespace hm::game
