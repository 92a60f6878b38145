#pragma once
// For components that keep one instance per run across scene loads: a later copy takes itself out
// of play at once. Its object is deactivated, so no search finds it and it never reaches its first
// frame, and it is destroyed at the end of the frame. (Destroying the object outright from its own
// creation callback would free it while the engine is still calling into it.)

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace hm::adservices {

inline void retire_duplicate(engine::Component& copy) {
  engine::GameObject& object = copy.game_object();
  object.set_active(false);
  copy.world().destroy(object);
}

}  // namespace hm::adservices
