#pragma once
// Sound through OpenAL Soft. Each clip becomes one OpenAL buffer the first time it plays; voices
// come from a fixed pool of OpenAL sources made when the output opens, so playing a sound costs no
// allocation once its clip is known. The game's coordinates (+Z forward) are turned into OpenAL's
// (-Z forward) here. OpenAL has no partial spatial blend: a voice below 0.5 plays flat, one at 0.5
// or above is positioned.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include "platform/audio/audio_output.h"

namespace hm::audio {

class OpenAlOutput : public AudioOutput {
 public:
  static constexpr std::size_t kVoiceCount = 32;

  // The default sound device; null when none opens.
  static std::unique_ptr<OpenAlOutput> open_default();
  // A device that mixes into memory on request (render()), at `sample_rate` frames per second in
  // 16-bit stereo; needs no sound card. Null when the library lacks loopback devices.
  static std::unique_ptr<OpenAlOutput> open_loopback(int sample_rate);
  ~OpenAlOutput() override;

  VoiceId start(const AudioClip& clip, const VoiceSettings& settings, float offset_seconds) override;
  void update(VoiceId voice, const VoiceSettings& settings) override;
  void stop(VoiceId voice) override;
  void set_listener(engine::Vec3 position, engine::Quat rotation) override;
  std::string_view name() const override { return "OpenAL Soft"; }

  // Loopback devices only: mixes the next out.size() / 2 stereo frames into `out`; false otherwise.
  bool render(std::span<std::int16_t> out);
  std::size_t voices_playing() const;  // voices OpenAL is still playing

 private:
  // OpenAL's device and context; its types stay in the source, so the library stays private to
  // the audio module.
  struct Device;
  struct Voice {
    std::uint32_t source = 0;  // an OpenAL source name
    std::uint32_t generation = 1;
  };

  OpenAlOutput(std::unique_ptr<Device> device, bool loopback);
  std::uint32_t buffer_for(const AudioClip& clip);
  Voice* find(VoiceId id);

  std::unique_ptr<Device> device_;
  bool loopback_;
  std::array<Voice, kVoiceCount> voices_{};
  std::unordered_map<std::uint64_t, std::uint32_t> buffers_;  // OpenAL buffer names by clip serial
};

}  // namespace hm::audio
