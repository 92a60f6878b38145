/*
 * Walks from an object up through its parents and returns the first component that is also a
 * ClipChooser.
 */
#include "platform/audio/clip_chooser.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace hm::audio {

ClipChooser* find_clip_chooser_in_parents(const engine::GameObject& object) {
  for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->parent_transform()) {
    for (const auto& component : at->game_object().components()) {
      // A component already marked for destruction must not answer for its object.
      if (component->destroyed_pending()) continue;
      if (auto* chooser = dynamic_cast<ClipChooser*>(component.get())) return chooser;
    }
  }
  return nullptr;
}

}  // namespace hm::audio
