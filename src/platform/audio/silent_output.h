#pragma once
// An output that plays nothing: headless runs and machines without a sound device. The sources'
// time is kept by the AudioSystem, so clips still start, end and loop on time.

#include "platform/audio/audio_output.h"

namespace hm::audio {

class SilentOutput : public AudioOutput {
 public:
  VoiceId start(const AudioClip& clip, const VoiceSettings& settings, float offset_seconds) override;
  void update(VoiceId /*voice*/, const VoiceSettings& /*settings*/) override {}
  void stop(VoiceId /*voice*/) override {}
  void set_listener(engine::Vec3 /*position*/, engine::Quat /*rotation*/) override {}
  std::string_view name() const override { return "silent"; }

 private:
  VoiceId next_ = 0;
};

}  // namespace hm::audio
