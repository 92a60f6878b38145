/*
 * Plays clips through a fixed pool of OpenAL sources, on the default device or on a loopback
 * device whose mix render() hands back. start() takes a source that is not sounding, attaches the
 * clip's cached buffer and returns an id made of slot and generation. update() and stop() go
 * through find(), which rejects ids whose generation has passed. The calls act on the current
 * OpenAL context, which the open functions set before the constructor runs.
 */
#include "platform/audio/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <type_traits>

#include "platform/engine/log.h"

namespace hm::audio {

// Plain handles with no cleanup of their own; ~OpenAlOutput() releases them.
struct OpenAlOutput::Device {
  ALCdevice* device;
  ALCcontext* context;
};

namespace {

// The header keeps OpenAL's object names as std::uint32_t.
static_assert(std::is_same_v<ALuint, std::uint32_t>);

// A voice id holds the pool slot in its low bits and the slot's generation above them.
constexpr std::uint32_t kSlotBits = 6;
// A larger pool would let slot numbers spill into the generation bits.
static_assert(OpenAlOutput::kVoiceCount <= (1u << kSlotBits));

// Slot 5 in generation 3 gives 3 * 64 + 5 = 197; find() takes it apart the same way.
VoiceId make_id(std::size_t slot, std::uint32_t generation) {
  return (generation << kSlotBits) | static_cast<std::uint32_t>(slot);
}

// A paused source counts as sounding, so its slot is not handed to another clip.
bool is_sounding(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

void apply(ALuint source, const VoiceSettings& settings) {
  alSourcef(source, AL_GAIN, std::clamp(settings.volume, 0.0f, 1.0f));
  // OpenAL accepts only pitches above zero, hence the small lower limit.
  alSourcef(source, AL_PITCH, std::clamp(settings.pitch, 0.01f, 10.0f));
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  // The blend acts as a switch here: 0.4 plays flat, 0.5 is fully positioned.
  if (settings.spatial_blend >= 0.5f) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    // The engine faces +Z and OpenAL faces -Z, so z changes sign; set_listener() must flip it the
    // same way or front and back would swap.
    alSource3f(source, AL_POSITION, settings.position.x, settings.position.y, -settings.position.z);
    const float min_distance = std::max(settings.min_distance, 0.0f);
    alSourcef(source, AL_REFERENCE_DISTANCE, min_distance);
    // Under the clamped inverse model a minimum of 1 gives a quarter of the volume at 4 units, and
    // no further drop past the maximum. The maximum is kept from falling below the minimum.
    alSourcef(source, AL_MAX_DISTANCE, std::max(settings.max_distance, min_distance));
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
  } else {
    // Relative to the listener at zero offset, with no rolloff, the sound stays the same wherever
    // the ear moves. Both branches set the relative flag, position and rolloff, since sources are
    // reused.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  }
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::open_default() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    // The context belongs to the device, so it has to go before the device is closed.
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlOutput>(
      new OpenAlOutput(std::make_unique<Device>(Device{device, context}), false));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::open_loopback(int sample_rate) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) return nullptr;
  // Loopback is an extension, so its functions are looked up at run time.
  const auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (open == nullptr) return nullptr;
  ALCdevice* device = open(nullptr);
  if (device == nullptr) return nullptr;
  // Fixes the mix at 16-bit stereo, the layout render() assumes; the final 0 ends the list.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               sample_rate,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlOutput>(
      new OpenAlOutput(std::make_unique<Device>(Device{device, context}), true));
}

OpenAlOutput::OpenAlOutput(std::unique_ptr<Device> device, bool loopback)
    : device_(std::move(device)), loopback_(loopback) {
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  for (Voice& voice : voices_) alGenSources(1, &voice.source);
}

OpenAlOutput::~OpenAlOutput() {
  for (Voice& voice : voices_) {
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
  }
  // Buffers go after the sources, because OpenAL refuses to delete a buffer still attached to one.
  for (auto& [serial, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(device_->context);
  alcCloseDevice(device_->device);
}

// Uploads a clip on first use and reuses that buffer for later starts, keyed by the clip's serial.
// Buffers stay until the output is destroyed; a failed upload is not cached, so the next start
// tries again.
std::uint32_t OpenAlOutput::buffer_for(const AudioClip& clip) {
  if (const auto it = buffers_.find(clip.serial()); it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  // Clears any earlier error, so the check below reports only this upload.
  alGetError();
  alGenBuffers(1, &buffer);
  const auto samples = clip.samples();
  alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size_bytes()), clip.sample_rate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    engine::Log::error("Audio clip " + clip.name() + " could not be handed to OpenAL");
    return 0;
  }
  buffers_.emplace(clip.serial(), buffer);
  return buffer;
}

OpenAlOutput::Voice* OpenAlOutput::find(VoiceId id) {
  const std::size_t slot = id & ((1u << kSlotBits) - 1u);
  if (id == 0 || slot >= voices_.size() || voices_[slot].generation != (id >> kSlotBits)) return nullptr;
  return &voices_[slot];
}

VoiceId OpenAlOutput::start(const AudioClip& clip, const VoiceSettings& settings, float offset_seconds) {
  if (clip.empty()) return 0;
  const auto free_slot = std::find_if(voices_.begin(), voices_.end(),
                                      [](const Voice& voice) { return !is_sounding(voice.source); });
  if (free_slot == voices_.end()) return 0;
  const ALuint buffer = buffer_for(clip);
  if (buffer == 0) return 0;
  Voice& voice = *free_slot;
  // A sound that ends by itself leaves its id matching; the new generation makes that id stale
  // once the slot is reused.
  voice.generation = voice.generation + 1 == (1u << (32 - kSlotBits)) ? 1 : voice.generation + 1;
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
  apply(voice.source, settings);
  // The offset applies to the attached buffer, so it is set after the buffer and before playing.
  alSourcef(voice.source, AL_SEC_OFFSET, std::clamp(offset_seconds, 0.0f, clip.length()));
  alSourcePlay(voice.source);
  return make_id(static_cast<std::size_t>(free_slot - voices_.begin()), voice.generation);
}

void OpenAlOutput::update(VoiceId id, const VoiceSettings& settings) {
  if (Voice* voice = find(id)) apply(voice->source, settings);
}

void OpenAlOutput::stop(VoiceId id) {
  if (Voice* voice = find(id)) {
    alSourceStop(voice->source);
    ++voice->generation;  // the id is stale from now on
  }
}

void OpenAlOutput::set_listener(engine::Vec3 position, engine::Quat rotation) {
  const engine::Vec3 forward = rotation * engine::Vec3::forward();
  const engine::Vec3 up = rotation * engine::Vec3::up();
  const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListener3f(AL_POSITION, position.x, position.y, -position.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

// Mixes the next stretch of sound into the span, only for loopback outputs; false means nothing
// was written.
bool OpenAlOutput::render(std::span<std::int16_t> out) {
  if (!loopback_) return false;
  const auto render_samples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_->device, "alcRenderSamplesSOFT"));
  if (render_samples == nullptr) return false;
  // The count is in stereo frames: a span of 1024 samples asks for 512.
  render_samples(device_->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
  return true;
}

// Asks OpenAL for each source's state, so sounds that ran out drop from the count without a
// stop().
std::size_t OpenAlOutput::voices_playing() const {
  return static_cast<std::size_t>(std::count_if(
      voices_.begin(), voices_.end(), [](const Voice& voice) { return is_sounding(voice.source); }));
}

}  // namespace hm::audio
