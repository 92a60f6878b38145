#pragma once
// A one-shot sound at a position (the WorldSound role): a temporary source plays the clip once and
// removes itself when it ends. A missing or empty clip plays nothing.

#include "platform/audio/audio_source.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::fps {

class WorldSound {
 public:
  WorldSound() = delete;

  // volume 0..1; spatial_blend 0 plays flat, 1 positions it at `position`; min and max distance in
  // units. Returns the temporary object, or an empty handle when nothing plays.
  static engine::ObjectHandle play_clip_at_position(const audio::ClipAsset& clip, engine::Vec3 position,
                                                    float volume, float spatial_blend, float pitch,
                                                    float min_distance, float max_distance);
};

}  // namespace hm::fps
