#pragma once
// A sound that plays once at a place in the world, from a temporary object that removes itself
// when the sound ends (a pickup's chime, a head shot).

#include "platform/audio/audio_source.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::audio {

struct PointSoundSettings {
  float spatial_blend = 1.0f;  // 0 plays flat, 1 positioned at the point
  float pitch = 1.0f;
  float min_distance = 1.0f;    // units
  float max_distance = 500.0f;  // units
};

// Plays `clip` at `position` (world units) with `volume` (0 to 1) from a new object named
// "One shot audio"; the object is destroyed at the end of the frame after the sound ends (with
// pitch p the sound lasts length / p seconds of real time). Returns the object, or an empty handle
// when the clip is missing or empty (nothing is created).
engine::ObjectHandle play_clip_at_point(const ClipAsset& clip, engine::Vec3 position, float volume = 1.0f,
                                        const PointSoundSettings& settings = {});

}  // namespace hm::audio
