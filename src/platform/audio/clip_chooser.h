#pragma once
// Something that picks the sound for an event on its object, such as a body whose hits sound one of
// several ways. Effects that know where a hit landed ask the first chooser on the object or above it.

#include "platform/audio/audio_source.h"

namespace hm::engine {
class GameObject;
}

namespace hm::audio {

class ClipChooser {
 public:
  virtual ~ClipChooser() = default;
  // The clip to play now (kept by the chooser, so asking copies nothing), or null for none.
  virtual const ClipAsset* choose_clip() = 0;
};

// The first chooser on `object` or its ancestors, nearest first, or null.
ClipChooser* find_clip_chooser_in_parents(const engine::GameObject& object);

}  // namespace hm::audio
