/*
 * Decides once, when called, which output the run uses; a null from the OpenAL attempt counts as
 * no device, so the caller gets an object either way.
 */
#include "platform/audio/audio_output.h"

#include "platform/audio/openal_output.h"
#include "platform/audio/silent_output.h"
#include "platform/engine/log.h"

namespace hm::audio {

std::unique_ptr<AudioOutput> open_audio_output(bool headless) {
  if (!headless) {
    if (auto device = OpenAlOutput::open_default()) {
      engine::Log::info("Audio output: OpenAL Soft");
      return device;
    }
    engine::Log::info("Audio output: no sound device, playing silently");
  }
  return std::make_unique<SilentOutput>();
}

}  // namespace hm::audio
