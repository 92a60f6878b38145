#pragma once
// Reads RIFF/WAVE files holding uncompressed PCM: 8-bit (unsigned) or 16-bit (signed, little-endian),
// mono or stereo. Every length in the file is checked against the bytes actually there.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/pcm_data.h"

namespace hm::audio {

// The decoded sound, or nullopt with `error` saying what is wrong with the file.
std::optional<PcmData> decode_wav(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace hm::audio
