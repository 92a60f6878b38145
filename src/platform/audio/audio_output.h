#pragma once
// Where sound goes: a sound device through OpenAL Soft, or nowhere (headless, or no device). The
// AudioSystem keeps the time of every source itself; an output only plays what it is told to, so
// both behave the same to the game.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/voice_settings.h"
#include "platform/engine/math.h"

namespace hm::audio {

// One playing sound on an output; 0 is no voice.
using VoiceId = std::uint32_t;

class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  virtual ~AudioOutput() = default;

  // Starts `clip` `offset_seconds` into it; 0 for an empty clip or when no voice is free. The output
  // keeps its own copy of the sound, so the clip may go away while it plays.
  virtual VoiceId start(const AudioClip& clip, const VoiceSettings& settings, float offset_seconds) = 0;
  virtual void update(VoiceId voice, const VoiceSettings& settings) = 0;  // a stale id is ignored
  virtual void stop(VoiceId voice) = 0;                                   // a stale id is ignored
  // The ear: world position in units and rotation (it faces its +Z, +Y up).
  virtual void set_listener(engine::Vec3 position, engine::Quat rotation) = 0;
  virtual std::string_view name() const = 0;  // for the start-up log line
};

// The output for this run: silent when `headless`; otherwise OpenAL Soft on the default device,
// falling back to silent (with one info line) when no device opens.
std::unique_ptr<AudioOutput> open_audio_output(bool headless);

}  // namespace hm::audio
