/*
 * Puts a copy of a template where another object stands; if either one is null nothing is cloned,
 * and no handle to the copy is kept.
 */
#include "combat/PartsInstantiator.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace hm::game {

void PartsInstantiator::InstantiatePart(const engine::GameObject* objectToInstantiate,
                                        const engine::GameObject* location) {
  if (objectToInstantiate == nullptr || location == nullptr) return;
  const engine::Transform& at = location->transform();
  world().clone(*objectToInstantiate, at.position(), at.rotation());
}

}  // namespace hm::game
