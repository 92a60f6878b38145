#pragma once
// A demonstration volume: while something is inside, the space key (re)starts its effect.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/particles/particle_system.h"

namespace hm::game {

class effectPlayVolume : public engine::Component {
 public:
  engine::Handle<particles::ParticleSystem> effectToPlay;
  bool armed = false;  // set on any enter, cleared on any exit

  void update() override;
  void on_trigger_enter(const engine::Contact& other) override;
  void on_trigger_exit(const engine::Contact& other) override;
};

}  // namespace hm::game
