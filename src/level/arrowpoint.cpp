/*
 * Deactivates its own object when something tagged Player enters its trigger, and ignores other or
 * missing objects.
 */
#include "level/arrowpoint.h"

#include "platform/engine/game_object.h"

namespace hm::game {

void arrowpoint::on_trigger_enter(const engine::Contact& other) {
  const engine::GameObject* entering = other.object.get();
  if (entering != nullptr && entering->compare_tag("Player")) game_object().set_active(false);
}

}  // namespace hm::game
