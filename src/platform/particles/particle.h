#pragma once
// One live particle, as the renderer draws it.

#include "platform/engine/math.h"

namespace hm::particles {

struct Particle {
  engine::Vec3 position;  // world units
  engine::Vec3 velocity;  // world units per second
  float size = 1.0f;      // units across
  engine::Color color;
  float age = 0.0f;       // seconds of game time since it was emitted
  float lifetime = 1.0f;  // seconds of game time it lives in all
};

}  // namespace hm::particles
