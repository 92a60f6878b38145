/*
 * Turns a tagged collider entry, or a "DoActivateTrigger" message, into one configured action.
 * Control runs from on_trigger_enter through DoActivateTrigger, which spends a count and resolves
 * the target, to Perform, whose result decides whether that count is scheduled to come back. Coins
 * have a second path: the timer set in start reaches the same CoinPickup as a pickup by hand,
 * which cancels the timer once it has paid. The chat actions need start to have run, since
 * dialogue() reads the handle stored there.
 */
#include "level/OnTriggerReaction.h"

#include <cstddef>
#include <string>

#include "level/GameReferences.h"
#include "level/LevelController.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/saturating_int.h"

namespace hm::game {
namespace {

void set_active(const engine::ObjectHandle& object, bool active) {
  if (engine::GameObject* o = object.get()) o->set_active(active);
}

}  // namespace

void OnTriggerReaction::start() {
  // The cast goes from the LevelDialogue interface across to its Component side, which the handle
  // needs; a null window stays null.
  uI_Controller =
      engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(GameReferences::UIController()));
  // Set whatever the action is, because TimeDestroyer tests the mode itself when it fires.
  invoke("TimeDestroyer", kTimeDestroyerDelay);
}

void OnTriggerReaction::on_trigger_enter(const engine::Contact& other) {
  // This gate and the tag test apply to collider entries; a "DoActivateTrigger" message skips both
  // and leaves objectCollide as it was.
  if (triggerCount < 1) return;
  engine::GameObject* entering = other.object.get();
  if (entering == nullptr || !entering->compare_tag(tagToTrigger)) return;
  objectCollide = entering;
  DoActivateTrigger();
}

void OnTriggerReaction::DoActivateTrigger() {
  // A chain of Trigger actions that leads back to a trigger already acting would never end.
  if (acting) return;
  // With triggerCount 3 and repeatTrigger off, the first two activations only bring the count to 2
  // and 1, and the third reaches 0 and acts. With repeatTrigger on, all three act. An activation
  // that stops here schedules no recovery.
  triggerCount = saturating_add(triggerCount, -1);
  if (triggerCount != 0 && !repeatTrigger) return;

  // A live component decides the object, a target with nothing set means this trigger's own
  // object, and otherwise the named object is used. That may be null, so Perform tests it in each
  // mode that needs it.
  engine::Component* targetBehaviour = target.behaviour.get();
  engine::GameObject* targetObject = nullptr;
  if (targetBehaviour != nullptr) {
    targetObject = &targetBehaviour->game_object();
  } else if (target.empty()) {
    targetObject = &game_object();
  } else {
    targetObject = target.object.get();
  }

  acting = true;
  const bool performed = Perform(targetObject, targetBehaviour);
  acting = false;
  if (performed) invoke("IncreaseTriggerCount", triggerRecoveryTime);
}

bool OnTriggerReaction::Perform(engine::GameObject* targetObject, engine::Component* targetBehaviour) {
  switch (action) {
    case Mode::Trigger:
      if (targetObject == nullptr) return false;
      world().broadcast_message(*targetObject, "DoActivateTrigger");
      return true;
    case Mode::Replace: {
      const engine::GameObject* original = source.get();
      if (original == nullptr || targetObject == nullptr) return false;
      // The clone takes its position and rotation from the target, so it has to be made before the
      // target is destroyed.
      world().clone(*original, targetObject->transform().position(), targetObject->transform().rotation());
      world().destroy(*targetObject);
      return true;
    }
    case Mode::Activate:
      if (targetObject == nullptr) return false;
      targetObject->set_active(true);
      return true;
    case Mode::Enable:
      // A target that names just an object has no component to enable, so this mode fails and the
      // count stays spent.
      if (targetBehaviour == nullptr) return false;
      targetBehaviour->set_enabled(true);
      return true;
    case Mode::Animate: {
      auto* animation =
          targetObject != nullptr ? targetObject->get_component<animation::Animation>() : nullptr;
      if (animation == nullptr) return false;
      animation->play();
      return true;
    }
    case Mode::Deactivate:
      if (targetObject == nullptr) return false;
      targetObject->set_active(false);
      return true;
    case Mode::AnimatorEnable:
    case Mode::AnimatorDisable: {
      auto* animator = targetObject != nullptr ? targetObject->get_component<animation::Animator>() : nullptr;
      if (animator == nullptr) return false;
      animator->set_enabled(action == Mode::AnimatorEnable);
      return true;
    }
    case Mode::AnimatorDoorToggle: {
      auto* animator = targetObject != nullptr ? targetObject->get_component<animation::Animator>() : nullptr;
      if (animator == nullptr) return false;
      animator->set_trigger(kDoorTrigger);
      // A door without a sound still opens and closes.
      if (auto* sound = targetObject->get_component<audio::AudioSource>()) sound->play();
      return true;
    }
    case Mode::ShowChat: {
      LevelDialogue* window = dialogue();
      if (window == nullptr || chatToShow.empty()) return false;
      start_sequence(window->ShowChatWindow(chatToShow.front()));
      return true;
    }
    case Mode::HideChat: {
      LevelDialogue* window = dialogue();
      if (window == nullptr) return false;
      window->HideChatWindow();
      return true;
    }
    case Mode::ShowContinuesChat:
      if (dialogue() == nullptr) return false;
      // Perform returns once the sequence is started, so triggerRecoveryTime runs from the start
      // of the chat and not from its last line.
      start_sequence(ShowChatContinuesly());
      return true;
    case Mode::IncreaseCoinsCount: {
      // A failed pickup returns before the timer is cancelled, so the timed payout can still try
      // later.
      if (!CoinPickup()) return false;
      // Taken by hand: the coin must not pay a second time through its own timed payout.
      cancel_invoke("TimeDestroyer");
      const engine::GameObject* taker = objectCollide.get();
      if (auto* sound = taker != nullptr ? taker->get_component<audio::AudioSource>() : nullptr)
        sound->play();
      // The delay leaves the object in place for 1 second; with a single count and the default
      // recovery of 2 seconds, it is gone before the count returns.
      world().destroy(game_object(), kCoinRemovalDelay);
      return true;
    }
    case Mode::AssignGun: {
      engine::Component* assigner = GameReferences::Weapon_Assigner();
      if (assigner == nullptr) return false;
      assigner->call("AssignWeaponToPlayer", weaponNo);
      return true;
    }
    case Mode::OneTaskCompleted:
      levelController = world().find_first_of_type<LevelController>();
      if (!levelController) return false;
      levelController->OneTaskCompleted();
      return true;
    case Mode::TriggerAnimator:
      return false;
  }
  return false;  // a number outside the modes: nothing to do
}

void OnTriggerReaction::IncreaseTriggerCount() {
  triggerCount = saturating_add(triggerCount, 1);
}

// Pays without looking at triggerCount. If CoinPickup fails, the coin stays in the scene and no
// new timer is set.
void OnTriggerReaction::TimeDestroyer() {
  if (action != Mode::IncreaseCoinsCount) return;
  if (!CoinPickup()) return;
  world().destroy(game_object());
}

// Tests all three references before changing anything, so a false result means that nothing was
// paid or hidden. The new total is stored before the coin's flight and the bar update, so whatever
// reads it from then on sees the sum: 40 coins and a coinsCount of 5 give 45.
bool OnTriggerReaction::CoinPickup() {
  LevelDialogue* window = GameReferences::UIController();
  const render::Camera* camera = GameReferences::_MainCamera();
  CoinFlight* mover = GameReferences::_MoveUiElemetToCorners();
  if (window == nullptr || camera == nullptr || mover == nullptr) return false;

  PlayerPrefLevelControllers::SetCoinsCount(
      saturating_add(PlayerPrefLevelControllers::GetCoinsCount(), coinsCount));
  set_active(coinBarMesh, false);
  set_active(mover->coin_bar_picture(), true);
  GameReferences::GoldPickedUp(camera->world_to_screen_point(transform().position()));
  window->UpdateCoinsBar();
  return true;
}

// Shows the lines one at a time, with the close button hidden first. Two lines run like this: the
// first shows at 0.1 seconds and hides at 3.1, the second shows at 3.2 and hides at 6.2, and then
// the level's chat check runs. With no lines the loop is skipped, and so is that check.
engine::Sequence OnTriggerReaction::ShowChatContinuesly() {
  if (LevelDialogue* window = dialogue()) set_active(window->chat_close_button(), false);
  for (std::size_t i = 0; i < chatToShow.size(); ++i) {
    co_await engine::wait_seconds(kChatLineGap);
    // The window can be destroyed and the list can change during a wait, so both are checked again
    // after it.
    LevelDialogue* window = dialogue();
    if (window == nullptr || i >= chatToShow.size()) co_return;
    start_sequence(window->ShowChatWindow(chatToShow[i]));
    co_await engine::wait_seconds(kChatLineSeconds);

    const std::string length = std::to_string(chatToShow.size());
    engine::Log::info("chatToShow.Length" + length);
    window = dialogue();
    if (window == nullptr) co_return;
    if (i + 1 == chatToShow.size()) {
      engine::Log::info("chatToShow.Length1" + length);
      window->HideChatWindow();
      window->CheckLevelCompleteOnFinishChat();
    } else {
      window->HideChatWindow();
    }
  }
}

LevelDialogue* OnTriggerReaction::dialogue() const {
  return dynamic_cast<LevelDialogue*>(uI_Controller.get());
}

void OnTriggerReaction::check_references(engine::ReferenceCheck& report) const {
  if (ShowsChat() && chatToShow.empty()) report.broken("chatToShow", "a chat action has no lines to show");
  if (action == Mode::Replace && !source)
    report.broken("source", "a Replace action has no template to clone");
}

void OnTriggerReaction::StartShowChatContinuesly() {
  start_sequence(ShowChatContinuesly());
}

}  // namespace hm::game
