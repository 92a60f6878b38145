/*
 * Opens the default sound device with standard error silenced, and falls back to silent output, so
 * the caller gets an output either way.
 */
#include "platform/desktop/sound_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/audio/openal_output.h"
#include "platform/audio/silent_output.h"
#include "platform/engine/log.h"

namespace hm::desktop {
namespace {

// Points standard error at /dev/null while it lives, and back when it goes.
class QuietStandardError {
 public:
  // Redirects only when the old descriptor was saved, since otherwise it could not be restored.
  // The flush first lets text already buffered reach the real stream.
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;
  // Flushes before restoring, so text buffered meanwhile goes to /dev/null too.
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

}  // namespace

std::unique_ptr<audio::AudioOutput> open_sound_device() {
  std::unique_ptr<audio::OpenAlOutput> device;
  {
    // The inner scope restores standard error before the log lines below are written.
    const QuietStandardError quiet;
    device = audio::OpenAlOutput::open_default();
  }
  if (device) {
    engine::Log::info("Audio output: OpenAL Soft");
    return device;
  }
  engine::Log::info("Audio output: no sound device, playing silently");
  return std::make_unique<audio::SilentOutput>();
}

}  // namespace hm::desktop
