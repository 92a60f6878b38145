#pragma once
// The frame-loop side of audio. At the end of every frame it advances every source by the real
// frame time, starts, updates and stops the output's voices to match, places the listener, and
// removes temporary one-shot objects whose sound has ended.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/handle.h"
#include "platform/engine/world_system.h"

namespace hm::audio {

class AudioSystem : public engine::WorldSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioOutput> output);

  // The current world's audio system, or null when it has none.
  static AudioSystem* current();

  // Sources call this when first enabled; destroyed sources drop out by themselves.
  void track(AudioSource& source);

  void end_of_frame(engine::World& world) override;
  void shutdown(engine::World& world) override;  // silences every voice

  AudioOutput& output() const { return *output_; }

  // The sounds started, for scenario checks: kept only while recording is on, so a game run keeps
  // nothing. Each names its clip's path, the object that played it and where it stood.
  struct StartedSound {
    std::string clip;
    engine::ObjectHandle source;
    engine::Vec3 position;
  };
  void set_recording(bool recording) { recording_ = recording; }
  const std::vector<StartedSound>& started_sounds() const { return started_; }
  void clear_started_sounds() { started_.clear(); }

 private:
  struct Voice {
    VoiceId id = 0;
    std::uint32_t serial = 0;  // the playback serial the voice was started for
  };
  struct Tracked {
    engine::Handle<AudioSource> source;
    Voice main;
    std::array<Voice, AudioSource::kMaxOneShots> shots{};
  };

  void sync(const AudioSource& source, const AudioSource::Playback& playback, float volume_scale, bool loop,
            Voice& voice);
  void silence(Tracked& tracked);

  std::unique_ptr<AudioOutput> output_;
  std::vector<Tracked> tracked_;
  bool recording_ = false;
  std::vector<StartedSound> started_;
};

}  // namespace hm::audio
