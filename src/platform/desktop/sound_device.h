#pragma once
// The sound output of a windowed run: OpenAL Soft on the default device, or the silent output on a
// machine without a sound card. The one attempt to open the device runs with standard error shut,
// because ALSA (inside OpenAL Soft) writes several lines of its own there when there is no card; the
// game then says once that it plays silently.

#include <memory>

#include "platform/audio/audio_output.h"

namespace hm::desktop {

std::unique_ptr<audio::AudioOutput> open_sound_device();

}  // namespace hm::desktop
