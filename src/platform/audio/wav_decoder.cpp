/*
 * Turns the bytes of a WAVE file into interleaved 16-bit samples. decode_wav checks the RIFF
 * header, walks the chunks until it has both a format and a data chunk, and lets read_format
 * accept or refuse the layout. Samples are converted only after that, so the loops can rely on one
 * or two channels, 8 or 16 bits and a block size above zero. Numbers are put together byte by
 * byte, so the host's byte order does not matter. The first failure sets the error text and ends
 * the decoding.
 */
#include "platform/audio/wav_decoder.h"

#include <cstring>

namespace hm::audio {
namespace {

constexpr int kMaxSampleRate = 384000;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t read_u16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t read_u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// The array type takes only four-character literals (five with the terminator); the file's tags
// have no terminator, so just four bytes are compared.
bool tag_is(const std::uint8_t* p, const char (&tag)[5]) {
  return std::memcmp(p, tag, 4) == 0;
}

struct Format {
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  std::uint16_t block_align = 0;
  std::uint16_t bits = 0;
};

bool read_format(std::span<const std::uint8_t> chunk, Format& format, std::string& error) {
  if (chunk.size() < 16) {
    error = "format chunk is too short";
    return false;
  }
  std::uint16_t tag = read_u16(&chunk[0]);
  // Extensible files carry the real format in the first two bytes of the sub-format GUID.
  if (tag == kFormatExtensible && chunk.size() >= 26) tag = read_u16(&chunk[24]);
  if (tag != kFormatPcm) {
    error = "not uncompressed PCM (format " + std::to_string(tag) + ")";
    return false;
  }
  format.channels = read_u16(&chunk[2]);
  format.sample_rate = read_u32(&chunk[4]);
  format.block_align = read_u16(&chunk[12]);
  format.bits = read_u16(&chunk[14]);
  if (format.channels != 1 && format.channels != 2) {
    error = "unsupported channel count " + std::to_string(format.channels);
    return false;
  }
  if (format.bits != 8 && format.bits != 16) {
    error = "unsupported sample size of " + std::to_string(format.bits) + " bits";
    return false;
  }
  if (format.sample_rate == 0 || format.sample_rate > kMaxSampleRate) {
    error = "unsupported sample rate " + std::to_string(format.sample_rate);
    return false;
  }
  // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes a frame. decode_wav divides by this value, and
  // the checks above keep it from being zero.
  if (format.block_align != format.channels * format.bits / 8) {
    error = "inconsistent block alignment";
    return false;
  }
  return true;
}

}  // namespace

std::optional<PcmData> decode_wav(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || !tag_is(&bytes[0], "RIFF") || !tag_is(&bytes[8], "WAVE")) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  Format format;
  bool have_format = false;
  std::span<const std::uint8_t> data;
  bool have_data = false;

  std::size_t offset = 12;
  // The two chunks may come in either order, and whatever follows the completed pair is not read.
  while (offset + 8 <= bytes.size() && !(have_format && have_data)) {
    const std::uint8_t* header = &bytes[offset];
    const std::uint64_t size = read_u32(header + 4);
    const std::size_t body = offset + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap.
    if (size > bytes.size() - body) {
      error = "truncated: a chunk runs past the end of the file";
      return std::nullopt;
    }
    const auto chunk = bytes.subspan(body, static_cast<std::size_t>(size));
    if (tag_is(header, "fmt ")) {
      if (!read_format(chunk, format, error)) return std::nullopt;
      have_format = true;
    } else if (tag_is(header, "data")) {
      data = chunk;
      have_data = true;
    }
    // A 5-byte chunk moves the offset on by 6. If the pad byte is absent at the end of the file,
    // the offset lands one past it and the loop ends.
    offset = body + static_cast<std::size_t>(size) + (size & 1u);  // chunks are padded to even sizes
  }
  if (!have_format) {
    error = "no format chunk";
    return std::nullopt;
  }
  if (!have_data) {
    error = "no data chunk";
    return std::nullopt;
  }

  PcmData pcm;
  pcm.channels = format.channels;
  pcm.sample_rate = static_cast<int>(format.sample_rate);
  const std::size_t frames = data.size() / format.block_align;  // a trailing partial frame is dropped
  const std::size_t count = frames * format.channels;
  pcm.samples.resize(count);
  if (format.bits == 8) {
    // Unsigned samples rest at 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    for (std::size_t i = 0; i < count; ++i) pcm.samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
  } else {
    for (std::size_t i = 0; i < count; ++i)
      pcm.samples[i] = static_cast<std::int16_t>(read_u16(&data[2 * i]));
  }
  return pcm;
}

}  // namespace hm::audio
