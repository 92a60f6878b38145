#include "platform/audio/silent_output.h"

namespace hm::audio {

VoiceId SilentOutput::start(const AudioClip& /*clip*/, const VoiceSettings& /*settings*/,
                            float /*offset_seconds*/) {
  if (++next_ == 0) ++next_;  // 0 means no voice
  return next_;
}

}  // namespace hm::audio
