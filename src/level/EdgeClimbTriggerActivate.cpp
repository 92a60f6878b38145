/*
 * Enables the referenced box collider on a trigger entry and leaves it enabled; an empty handle
 * does nothing.
 */
#include "level/EdgeClimbTriggerActivate.h"

#include "platform/physics/box_collider.h"

namespace hm::game {

void EdgeClimbTriggerActivate::on_trigger_enter(const engine::Contact& /*other*/) {
  if (physics::BoxCollider* trigger = triggerToActivate.get()) trigger->set_enabled(true);
}

}  // namespace hm::game
