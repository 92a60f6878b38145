/*
 * Decodes a whole Ogg Vorbis stream in one stb_vorbis call, checks the result and copies it into a
 * PcmData. Each rejected case sets the error text and returns nullopt.
 */
#include "platform/audio/ogg_decoder.h"

#include <climits>
#include <cstdlib>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace hm::audio {

std::optional<PcmData> decode_ogg(std::span<const std::uint8_t> bytes, std::string& error) {
  // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "file too large";
    return std::nullopt;
  }
  int channels = 0;
  int sample_rate = 0;
  short* raw = nullptr;
  const int frames =
      stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sample_rate, &raw);
  // stb_vorbis allocates the samples with malloc, so they need free() on every return path.
  const std::unique_ptr<short, decltype(&std::free)> output(raw, &std::free);
  if (frames < 0 || output == nullptr) {
    error = "not a readable Ogg Vorbis stream";
    return std::nullopt;
  }
  if (channels != 1 && channels != 2) {
    error = "unsupported channel count " + std::to_string(channels);
    return std::nullopt;
  }
  if (sample_rate <= 0) {
    error = "unsupported sample rate " + std::to_string(sample_rate);
    return std::nullopt;
  }
  PcmData pcm;
  pcm.channels = channels;
  pcm.sample_rate = sample_rate;
  // Frames count samples per channel: 100 stereo frames are 200 values.
  const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
  pcm.samples.assign(output.get(), output.get() + count);
  return pcm;
}

}  // namespace hm::audio
