/*
 * Starts a one-shot clip at a world position by packing the loose blend, pitch and distance
 * arguments into one settings value for the audio module, and hands the resulting object handle
 * straight back to the caller.
 */
#include "platform/fps/world_sound.h"

#include "platform/audio/play_clip_at_point.h"

namespace hm::fps {

engine::ObjectHandle WorldSound::play_clip_at_position(const audio::ClipAsset& clip,
                                                       const engine::Vec3 position, const float volume,
                                                       const float spatial_blend, const float pitch,
                                                       const float min_distance, const float max_distance) {
  return audio::play_clip_at_point(
      clip, position, volume, audio::PointSoundSettings{spatial_blend, pitch, min_distance, max_distance});
}

}  // namespace hm::fps
