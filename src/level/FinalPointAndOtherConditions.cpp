/*
 * Turns the first accepted trigger contact into one FinalPositionArrived call on the level
 * controller found at start.
 */
#include "level/FinalPointAndOtherConditions.h"

#include "level/LevelController.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace hm::game {

void FinalPointAndOtherConditions::start() {
  levelController = world().find_first_of_type<LevelController>();
}

void FinalPointAndOtherConditions::on_trigger_enter(const engine::Contact& other) {
  const engine::GameObject* entering = other.object.get();
  if (entering == nullptr) return;
  const bool companion = entering->compare_tag(kCompanionTag);
  // Cleared before the test below, so the same contact that lifts the condition can also end the
  // level. A player arriving earlier is turned away without setting flag.
  if (companion) horseCondition = false;
  if (!companion && !entering->compare_tag(tagToTrigger)) return;
  if (flag || horseCondition) return;
  flag = true;
  if (LevelController* controller = levelController.get()) controller->FinalPositionArrived();
}

}  // namespace hm::game
