#pragma once
// Remembers an effect's authored scale on its first frame; the effect tools read both numbers.

#include "platform/engine/component.h"

namespace hm::game {

class FPSParticleSystemScaler : public engine::Component {
 public:
  float particlesScale = 1.0f;
  float oldScale = 0.0f;  // particlesScale as it was on the first frame

  void start() override { oldScale = particlesScale; }
};

}  // namespace hm::game
