#pragma once
// Replays a sound from its start: first 1.5 seconds after its first frame, then every
// `repeatTime` seconds of game time (0: every frame; below 0: only that first time).

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class RepeatSound : public engine::Component {
 public:
  float repeatTime = 1.0f;                                 // seconds of game time between plays
  engine::Handle<audio::AudioSource> attachedAudioSource;  // unset: the source on this object

  void start() override;

  void RepeatPlay();  // plays the sound once, from the start of its clip
};

}  // namespace hm::game
