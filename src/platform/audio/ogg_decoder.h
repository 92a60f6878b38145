#pragma once
// Reads Ogg Vorbis files (through stb_vorbis), mono or stereo.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/pcm_data.h"

namespace hm::audio {

// The decoded sound, or nullopt with `error` saying what is wrong with the file.
std::optional<PcmData> decode_ogg(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace hm::audio
