#pragma once
// A horse that neighs every 10 seconds of game time while its object is active; showing it again
// starts a fresh 10-second wait.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::audio {
class AudioSource;
}

namespace hm::game {

class HorseSound : public engine::Component {
 public:
  engine::Handle<audio::AudioSource> audioSource;  // holds the horse's clip

  void on_enable() override;
  void on_disable() override;

  static constexpr float kPeriodSeconds = 10.0f;  // game time

 private:
  engine::Sequence PlayEveryPeriod();
};

}  // namespace hm::game
