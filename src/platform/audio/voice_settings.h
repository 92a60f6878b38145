#pragma once
// How one playing sound is to be heard this frame; the AudioSystem fills it from its source.

#include "platform/engine/math.h"

namespace hm::audio {

struct VoiceSettings {
  float volume = 1.0f;  // 0 (silent) to 1 (full)
  float pitch = 1.0f;   // playback speed; 2 plays an octave up in half the time
  bool loop = false;
  float spatial_blend = 0.0f;   // 0 plays flat (no position), 1 positions the sound in the world
  engine::Vec3 position;        // world position, units
  float min_distance = 1.0f;    // units; no quieter than at full volume within this distance
  float max_distance = 500.0f;  // units; no quieter beyond this distance than at it
};

}  // namespace hm::audio
