/*
 * Finds the hit-taking component on one object by casting each component at run time; parents are
 * not searched.
 */
#include "platform/fps/hit_receiver.h"

#include "platform/engine/game_object.h"

namespace hm::fps {

HitReceiver* find_hit_receiver(const engine::GameObject& object) {
  for (const auto& component : object.components()) {
    // A component awaiting destruction must not take hits.
    if (component->destroyed_pending()) continue;
    if (auto* receiver = dynamic_cast<HitReceiver*>(component.get())) return receiver;
  }
  return nullptr;
}

}  // namespace hm::fps
