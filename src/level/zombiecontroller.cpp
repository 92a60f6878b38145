/*
 * Runs a tutorial in steps: the trigger freezes the zombie and schedules the first hint, then
 * outside calls swap the hints and release it. Empty handles are skipped, so a scene may leave
 * some unset.
 */
#include "level/zombiecontroller.h"

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/npc_brain.h"

namespace hm::game {
namespace {

void set_active(const engine::ObjectHandle& object, bool active) {
  if (engine::GameObject* o = object.get()) o->set_active(active);
}

}  // namespace

void zombiecontroller::on_trigger_enter(const engine::Contact& other) {
  const engine::GameObject* entering = other.object.get();
  if (entering == nullptr || !entering->compare_tag("Player")) return;
  if (animation::Animator* animator = zombie.get()) animator->set_enabled(false);
  if (fps::NpcBrain* brain = zombie_ai.get()) brain->SetRunSpeed(0.0f);
  set_active(text, true);
  invoke("wait_swipeimage", kSwipeHintDelay);
}

void zombiecontroller::wait_swipeimage() {
  set_active(RigthSwipe, true);
  set_active(trackpad, true);
  counter = 1;
}

// Also bound as an operation, so it hides the left hint itself instead of relying on
// release_tutorial.
void zombiecontroller::playgame() {
  if (animation::Animator* animator = zombie.get()) animator->set_enabled(true);
  if (fps::NpcBrain* brain = zombie_ai.get()) brain->SetRunSpeed(kReleasedRunSpeed);
  set_active(LeftSwipe, false);
}

// Hides the right hint first, so the two hints are not shown together.
void zombiecontroller::show_swipe_left() {
  set_active(RigthSwipe, false);
  set_active(LeftSwipe, true);
}

void zombiecontroller::release_tutorial() {
  set_active(LeftSwipe, false);
  playgame();
}

// Installed as the swipe_tutorial hook by register_all_types; it searches again on each call, so
// no pointer outlives its scene.
engine::Component* find_swipe_tutorial() {
  return engine::World::has_current() ? engine::World::current().find_first_of_type<zombiecontroller>()
                                      : nullptr;
}

}  // namespace hm::game
