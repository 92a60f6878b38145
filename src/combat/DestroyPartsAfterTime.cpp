/*
 * On each enable, schedules its own object's destruction after timeToDestroy.
 */
#include "combat/DestroyPartsAfterTime.h"

#include "platform/engine/world.h"

namespace hm::game {

void DestroyPartsAfterTime::on_enable() {
  world().destroy(game_object(), timeToDestroy);
}

}  // namespace hm::game
