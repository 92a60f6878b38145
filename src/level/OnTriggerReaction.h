#pragma once
// The general mission trigger. When a collider with the configured tag enters its volume, it runs one
// configured action on its target: show, hide or replace objects, play animations, open doors, show
// dialogue, pay coins, give a weapon or report a finished task. Triggers chain through the Trigger
// action, which sends "DoActivateTrigger" to every trigger at and below its target.
//
// Each action spends one count; after an action that ran, the count comes back after
// triggerRecoveryTime seconds of game time. An action missing what it needs stops there and leaves the
// trigger spent. Every coin trigger pays by itself 3 seconds after its first frame unless the player
// took it first.

#include <string>
#include <vector>

#include "level/TriggerTarget.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/reference_check.h"
#include "platform/engine/sequence.h"
#include "platform/engine/template_ref.h"

namespace hm::game {

class LevelController;
class LevelDialogue;

class OnTriggerReaction : public engine::Component {
 public:
  enum class Mode : std::int32_t {
    Trigger = 0,              // "DoActivateTrigger" to the target object and everything below it
    Replace = 1,              // clone `source` where the target object stands, then remove the target
    Activate = 2,             // activate the target object
    Enable = 3,               // enable the target component
    Animate = 4,              // play the target's default legacy clip
    Deactivate = 5,           // deactivate the target object
    AnimatorEnable = 6,       // enable the target's animator
    AnimatorDisable = 7,      // disable the target's animator
    AnimatorDoorToggle = 8,   // "DoorAction" on the target's animator, then its sound
    ShowChat = 9,             // the first chat line in the dialogue window
    HideChat = 10,            // close the dialogue window
    ShowContinuesChat = 11,   // every chat line in turn, then the level's chat check
    IncreaseCoinsCount = 12,  // pay coinsCount, with the coin's flight to its corner
    AssignGun = 13,           // hand weaponNo to the player
    OneTaskCompleted = 14,    // one task done for the level controller
    TriggerAnimator = 15,     // nothing, and the trigger stays spent
  };

  engine::ObjectHandle objectCollide;  // whose collider set the trigger off last
  Mode action = Mode::Activate;
  TriggerTarget target;  // empty: the trigger's own object
  engine::TemplateRef source;
  engine::ObjectHandle pointingarrow;  // kept for scene data; nothing reads it
  int triggerCount = 1;                // activations left; an entry counts only while it is 1 or more
  bool repeatTrigger = false;          // act on every counted entry, not only when the count reaches 0
  std::string tagToTrigger = "Player";
  engine::Handle<engine::Component>
      uI_Controller;  // the dialogue window (a LevelDialogue), found on the first frame
  std::vector<std::string> chatToShow;
  float triggerRecoveryTime = 2.0f;  // seconds of game time until an action's count comes back
  int coinsCount = 0;
  engine::ObjectHandle coinBarMesh;  // the visible coin, hidden once taken
  int weaponNo = 0;
  engine::Handle<LevelController> levelController;  // found by the OneTaskCompleted action

  void start() override;
  void on_trigger_enter(const engine::Contact& other) override;

  void DoActivateTrigger();
  void IncreaseTriggerCount();
  void TimeDestroyer();  // the coin trigger's own payout
  engine::Sequence ShowChatContinuesly();
  void StartShowChatContinuesly();  // ShowChatContinuesly as a sequence of this trigger
  // Whether the action shows chat lines in the dialogue window (each such trigger is one chat).
  bool ShowsChat() const { return action == Mode::ShowChat || action == Mode::ShowContinuesChat; }
  // The asset check: a chat action has lines to show, and a Replace action a template.
  void check_references(engine::ReferenceCheck& report) const;

  static constexpr float kTimeDestroyerDelay = 3.0f;  // seconds of game time after the first frame
  static constexpr float kCoinRemovalDelay = 1.0f;    // seconds between a pickup and the coin's removal
  static constexpr float kChatLineGap = 0.1f;         // seconds before each line of a continuous chat
  static constexpr float kChatLineSeconds = 3.0f;     // seconds each line stays
  static constexpr const char* kDoorTrigger = "DoorAction";

 private:
  LevelDialogue* dialogue() const;  // the window found on the first frame, while it lives
  // Runs the action on the resolved target; false when something it needs is missing.
  bool Perform(engine::GameObject* targetObject, engine::Component* targetBehaviour);
  bool CoinPickup();  // false when the coin's counter, camera or corner mover is missing

  bool acting = false;  // an action is running: a Trigger chain that leads back here stops
};

}  // namespace hm::game
