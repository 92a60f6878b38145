#pragma once
// The swipe-to-look tutorial. The player meets a frozen zombie; 3 seconds later the swipe-right hint
// shows. The framework's look controller does the rest: turning right past 20 degrees swaps in the
// swipe-left hint, turning back below 14 degrees releases the zombie.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/fps/fps_hooks.h"

namespace hm::animation {
class Animator;
}
namespace hm::fps {
class NpcBrain;
}

namespace hm::game {

class zombiecontroller : public engine::Component, public fps::SwipeTutorialHook {
 public:
  engine::Handle<animation::Animator> zombie;
  engine::Handle<fps::NpcBrain> zombie_ai;  // its run speed is held at 0 while the tutorial runs
  engine::ObjectHandle LeftSwipe;
  engine::ObjectHandle RigthSwipe;
  engine::ObjectHandle trackpad;
  engine::ObjectHandle text;
  int counter = 0;  // 1 once the swipe hint shows; nothing reads it

  void on_trigger_enter(const engine::Contact& other) override;

  void wait_swipeimage();
  void playgame();

  // The look controller's calls.
  void show_swipe_left() override;
  void release_tutorial() override;

  static constexpr float kSwipeHintDelay = 3.0f;  // seconds of game time after the player arrives
  static constexpr float kReleasedRunSpeed = 1.0f;
};

// The scene's swipe tutorial, for the look controller's hook; null when the scene has none.
engine::Component* find_swipe_tutorial();

}  // namespace hm::game
