/*
 * Loads sounds from a file or from memory into immutable clips of PCM samples. Reading checks the
 * size, takes in the whole file and passes the bytes to decoding, which picks the decoder by the
 * leading four bytes. Each step comes in two forms: one returns null with an error text, the other
 * logs the error and returns an empty clip, so its callers never get null.
 */
#include "platform/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <optional>

#include "platform/audio/ogg_decoder.h"
#include "platform/audio/wav_decoder.h"
#include "platform/engine/log.h"

namespace hm::audio {
namespace {

// Larger files are refused rather than read: no sound of the game comes near it.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

// The empty PcmData makes a clip with no frames and length 0 that still carries its name.
std::shared_ptr<const AudioClip> failed(std::string name, std::string_view reason) {
  engine::Log::error("Audio clip " + name + " could not be read: " + std::string(reason));
  return std::make_shared<const AudioClip>(std::move(name), PcmData{});
}

// Numbers start at 1, so 0 is never handed out. Every constructed clip takes a new one, even if
// its name and samples equal another's.
std::uint64_t next_serial() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

AudioClip::AudioClip() : serial_(next_serial()) {}

AudioClip::AudioClip(std::string name, PcmData pcm)
    : name_(std::move(name)), pcm_(std::move(pcm)), serial_(next_serial()) {
  // Samples without a positive channel count and rate have no meaning, so all the data is dropped
  // rather than half of it kept.
  if (pcm_.channels <= 0 || pcm_.sample_rate <= 0) pcm_ = PcmData{};
}

std::size_t AudioClip::frame_count() const {
  // Whole frames only: 7 samples in 2 channels make 3 frames. An empty clip has no channels, and
  // the test avoids dividing by zero.
  return pcm_.channels > 0 ? pcm_.samples.size() / static_cast<std::size_t>(pcm_.channels) : 0;
}

float AudioClip::length() const {
  // Divides in double, since a float cannot hold every large frame count exactly; 66150 frames at
  // 44100 Hz give 1.5 s.
  return pcm_.sample_rate > 0 ? static_cast<float>(static_cast<double>(frame_count()) / pcm_.sample_rate)
                              : 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& file) {
  std::string error;
  std::shared_ptr<const AudioClip> clip = read(file, error);
  return clip != nullptr ? clip : failed(file.generic_string(), error);
}

std::shared_ptr<const AudioClip> AudioClip::read(const std::filesystem::path& file, std::string& error) {
  std::error_code code;
  // The overload with an error code reports a missing file through it instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code) {
    error = "the file cannot be opened";
    return nullptr;
  }
  // Tested before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFileBytes) {
    error = "the file is larger than 64 MiB";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A file that has become shorter since its size was taken fails here too, as read must deliver
  // every byte asked for.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "the file cannot be read";
    return nullptr;
  }
  return decode(bytes, file.generic_string(), error);
}

std::shared_ptr<const AudioClip> AudioClip::decode(std::span<const std::uint8_t> bytes, std::string name) {
  std::string error;
  // The name is passed as a copy, because the failure path below still needs it.
  std::shared_ptr<const AudioClip> clip = decode(bytes, name, error);
  return clip != nullptr ? clip : failed(std::move(name), error);
}

std::shared_ptr<const AudioClip> AudioClip::decode(std::span<const std::uint8_t> bytes, std::string name,
                                                   std::string& error) {
  std::optional<PcmData> pcm;
  // The length test comes first, so that memcmp never reads past a shorter buffer.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    pcm = decode_wav(bytes, error);
  } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    pcm = decode_ogg(bytes, error);
  } else {
    error = "neither a WAV nor an Ogg Vorbis file";
  }
  if (!pcm) return nullptr;
  return std::make_shared<const AudioClip>(std::move(name), std::move(*pcm));
}

}  // namespace hm::audio
