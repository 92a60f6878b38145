#pragma once
// Builds WAV files in memory for the audio tests, so no binary fixture is needed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hm::audio::test {

inline void put_u16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}
inline void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put_u16(out, v & 0xFFFFu);
  put_u16(out, v >> 16);
}
inline void put_tag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (const char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

struct WavSpec {
  unsigned format = 1;
  unsigned channels = 1;
  std::uint32_t rate = 8000;
  unsigned bits = 16;
  std::uint32_t frames = 100;
};

// A "fmt " chunk of 16 bytes for `spec`.
inline std::vector<std::uint8_t> fmt_chunk(const WavSpec& spec) {
  std::vector<std::uint8_t> out;
  put_tag(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, spec.format);
  put_u16(out, spec.channels);
  put_u32(out, spec.rate);
  const unsigned block = spec.channels * spec.bits / 8;
  put_u32(out, spec.rate * block);
  put_u16(out, block);
  put_u16(out, spec.bits);
  return out;
}

// A "data" chunk of `spec.frames` frames; sample i of 16-bit data is i * 7 (wrapping), 8-bit is i.
inline std::vector<std::uint8_t> data_chunk(const WavSpec& spec) {
  std::vector<std::uint8_t> out;
  put_tag(out, "data");
  const std::uint32_t samples = spec.frames * spec.channels;
  put_u32(out, samples * (spec.bits / 8));
  for (std::uint32_t i = 0; i < samples; ++i) {
    if (spec.bits == 8) {
      out.push_back(static_cast<std::uint8_t>(i));
    } else {
      put_u16(out, (i * 7u) & 0xFFFFu);
    }
  }
  return out;
}

// RIFF/WAVE around the given chunks.
inline std::vector<std::uint8_t> riff(const std::vector<std::vector<std::uint8_t>>& chunks) {
  std::vector<std::uint8_t> body;
  put_tag(body, "WAVE");
  for (const auto& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  std::vector<std::uint8_t> out;
  put_tag(out, "RIFF");
  put_u32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline std::vector<std::uint8_t> wav(const WavSpec& spec) {
  return riff({fmt_chunk(spec), data_chunk(spec)});
}

}  // namespace hm::audio::test
