#pragma once
// A sound loaded into memory: interleaved 16-bit samples with their channel count and rate. Clips
// are shared and never change once made. A file that cannot be read gives an empty clip (and an
// error line), which plays as silence of no length.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/pcm_data.h"

namespace hm::audio {

class AudioClip {
 public:
  AudioClip();  // empty
  AudioClip(std::string name, PcmData pcm);

  // Reads a WAV or Ogg Vorbis file (told apart by its first bytes). On failure: an error line naming
  // the file and the fault, and an empty clip.
  static std::shared_ptr<const AudioClip> load(const std::filesystem::path& file);
  // The same without the error line: null with `error` saying why.
  static std::shared_ptr<const AudioClip> read(const std::filesystem::path& file, std::string& error);
  // The same for bytes already in memory; `name` is used in the error line and kept as the name.
  static std::shared_ptr<const AudioClip> decode(std::span<const std::uint8_t> bytes, std::string name);
  static std::shared_ptr<const AudioClip> decode(std::span<const std::uint8_t> bytes, std::string name,
                                                 std::string& error);

  const std::string& name() const { return name_; }
  int channels() const { return pcm_.channels; }                          // 1 or 2; 0 when empty
  int sample_rate() const { return pcm_.sample_rate; }                    // frames per second; 0 when empty
  std::size_t frame_count() const;                                        // samples per channel
  float length() const;                                                   // seconds at pitch 1
  std::span<const std::int16_t> samples() const { return pcm_.samples; }  // interleaved
  bool empty() const { return frame_count() == 0; }
  // Unique to this clip for the life of the process; outputs key their copies of the sound by it.
  std::uint64_t serial() const { return serial_; }

 private:
  std::string name_;
  PcmData pcm_;
  std::uint64_t serial_;
};

}  // namespace hm::audio
