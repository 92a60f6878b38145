/*
 * Runs a chat line from opening to closing, and shows coins, picked weapons and the pause panel.
 * ShowChatWindow fires the panel trigger, hands the text to the typewriter after a wait, and later
 * closes through HideChatWindow, which fires the same trigger again. Since that trigger toggles,
 * opens and closes have to alternate. Level 0 takes another path: start() schedules wait(), which
 * closes the window and counts the chat.
 */
#include "ui/UI_Controller.h"

#include <cstddef>

#include "level/GameReferences.h"
#include "level/LevelController.h"
#include "platform/animation/animator.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/constants.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/saturating_int.h"
#include "ui/TypewritterEffectNew.h"

namespace hm::game {
namespace {

using engine::Log;

void set_active(const engine::ObjectHandle& object, bool active) {
  if (engine::GameObject* o = object.get()) o->set_active(active);
}

}  // namespace

void UI_Controller::start() {
  adscaling = engine::Handle<engine::Component>(GameReferences::FirstComponentNamed("AdsCallingManager"));
  if (!typewritterEffect) typewritterEffect = world().find_first_of_type<TypewritterEffectNew>();
  UpdateCoinsBar();
  invoke("wait", 3.0f);
}

engine::Sequence UI_Controller::ShowChatWindow(std::string chatString) {
  const engine::Handle<UI_Controller> self(this);
  if (TypewritterEffectNew* typer = typewritterEffect.get()) {
    typer->ResetTyper();
    FireChatTrigger();
  }
  co_await engine::wait_seconds(0.5f);

  // The window may have been destroyed during the wait, so members are reached through this fresh
  // pointer, never through this.
  UI_Controller* window = self.get();
  if (window == nullptr) co_return;
  if (TypewritterEffectNew* typer = window->typewritterEffect.get()) typer->m_text = std::move(chatString);
  co_await engine::wait_seconds(2.0f);

  window = self.get();
  if (window == nullptr) co_return;
  // From level 1 up the line closes itself, 2.5 seconds of game time after it began; on level 0
  // wait() does it.
  if (PlayerPrefLevelControllers::GetCurrentLevel() >= 1) {
    Log::info("chated");
    window->HideChatWindow();
  }
}

void UI_Controller::HideChatWindow() {
  const float t = world().clock().time();
  // After a hide at 10.0, one at 10.5 is refused and one at 10.6 accepted. A second trigger that
  // soon would reopen the window. The sum is taken in double to avoid float rounding.
  if (static_cast<double>(timeLastClicked) + static_cast<double>(kHideGuardSeconds) >= static_cast<double>(t))
    return;
  FireChatTrigger();
  if (TypewritterEffectNew* typer = typewritterEffect.get()) {
    typer->m_text.clear();
    typer->ResetTyper();
  }
  timeLastClicked = t;
}

void UI_Controller::CheckLevelCompleteOnFinishChat() {
  LevelController* controller = world().find_first_of_type<LevelController>();
  if (controller == nullptr) return;
  // Tested before the count drops: with 1 left this call wins the level, then stores 0.
  if (controller->dependOnChat && controller->totalChatCounts == 1) controller->LevelWin();
  controller->totalChatCounts = saturating_add(controller->totalChatCounts, -1);
}

void UI_Controller::UpdateCoinsBar() {
  if (ui::Text* text = coinText.get())
    text->set_text(std::to_string(PlayerPrefLevelControllers::GetCoinsCount()));
}

void UI_Controller::SetWeaponImage(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= weaponImages.size()) {
    Log::warning("ID No. for Image change is Out Of the Bound.");
    return;
  }
  set_active(weaponPickedPanel, true);
  if (ui::Image* image = weaponImages[static_cast<std::size_t>(id)].get())
    image->game_object().set_active(true);
  lastImageActive = id;
  invoke("HideWeaponWindow", 2.0f);
}

void UI_Controller::HideWeaponWindow() {
  // Checked again because lastImageActive starts at 0 while weaponImages may be empty.
  if (static_cast<std::size_t>(lastImageActive) < weaponImages.size()) {
    if (ui::Image* image = weaponImages[static_cast<std::size_t>(lastImageActive)].get()) {
      image->game_object().set_active(false);
    }
  }
  set_active(weaponPickedPanel, false);
}

void UI_Controller::Restart() {
  world().load_scene(world().active_scene_name());
}

void UI_Controller::Home(const std::string& scenename) {
  ShowAd();
  world().load_scene(scenename);
}

void UI_Controller::Pause() {
  ShowAd();
  set_active(Pausepanel, true);
  // At scale 0 game time stands still, so pending chat waits and the weapon panel's hide hold
  // until Resume().
  world().clock().set_time_scale(0.0f);
}

void UI_Controller::Resume() {
  set_active(Pausepanel, false);
  world().clock().set_time_scale(1.0f);
}

void UI_Controller::wait() {
  Log::info("hide");
  if (PlayerPrefLevelControllers::GetCurrentLevel() != 0) return;
  HideChatWindow();
  CheckLevelCompleteOnFinishChat();
}

void UI_Controller::FireChatTrigger() const {
  TypewritterEffectNew* typer = typewritterEffect.get();
  engine::GameObject* panel = typer != nullptr ? typer->panel.get() : nullptr;
  animation::Animator* animator = panel != nullptr ? panel->get_component<animation::Animator>() : nullptr;
  if (animator != nullptr) animator->set_trigger(Constants::ChatAnimationTrigger);
}

void UI_Controller::ShowAd() const {
  if (engine::Component* ads = adscaling.get()) ads->call("showAdds");
}

}  // namespace hm::game
