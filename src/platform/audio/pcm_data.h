#pragma once
// Decoded sound: interleaved signed 16-bit samples, as every decoder hands them to AudioClip.

#include <cstdint>
#include <vector>

namespace hm::audio {

struct PcmData {
  int channels = 0;                   // 1 (mono) or 2 (stereo: left, right)
  int sample_rate = 0;                // frames per second
  std::vector<std::int16_t> samples;  // channels x frames, interleaved
};

}  // namespace hm::audio
