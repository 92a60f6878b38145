#include "environment/RepeatSound.h"

#include "platform/engine/game_object.h"

namespace hm::game {

namespace {
constexpr float kFirstPlaySeconds = 1.5f;
}  // namespace

void RepeatSound::start() {
  if (!attachedAudioSource) {
    attachedAudioSource =
        engine::Handle<audio::AudioSource>(game_object().get_component<audio::AudioSource>());
  }
  // A negative period means "no repeat" to a level designer; the engine would read it as every frame.
  if (repeatTime < 0.0f) {
    invoke("RepeatPlay", kFirstPlaySeconds);
  } else {
    invoke_repeating("RepeatPlay", kFirstPlaySeconds, repeatTime);
  }
}

void RepeatSound::RepeatPlay() {
  if (audio::AudioSource* source = attachedAudioSource.get()) source->play();
}

}  // namespace hm::game
