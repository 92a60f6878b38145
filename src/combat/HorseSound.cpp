#include "combat/HorseSound.h"

#include "platform/audio/audio_source.h"

namespace hm::game {

void HorseSound::on_enable() {
  start_sequence(PlayEveryPeriod());
}

// Switching the component off alone would leave its cycle running and a later enable would start a
// second one beside it.
void HorseSound::on_disable() {
  stop_all_sequences();
}

engine::Sequence HorseSound::PlayEveryPeriod() {
  for (;;) {
    co_await engine::wait_seconds(kPeriodSeconds);
    if (audio::AudioSource* source = audioSource.get()) source->play();
  }
}

}  // namespace hm::game
