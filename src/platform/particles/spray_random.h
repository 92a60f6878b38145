#pragma once
// The random numbers of one particle effect. Effects draw from a generator of their own, never from
// the world's, so that a spray of blood or a puff of smoke never changes what the game itself draws
// (a zombie's wandering, a shotgun's spread): a run plays the same with or without effects, and a
// seeded run still repeats exactly. Small (splitmix64), because every effect carries one.

#include <cstdint>

#include "platform/engine/math.h"

namespace hm::particles {

class SprayRandom {
 public:
  void seed(std::uint64_t seed) { state_ = seed; }
  float value();                      // [0, 1]
  float range(float min, float max);  // [min, max]
  engine::Vec2 inside_unit_circle();  // uniform over the unit disk
  engine::Vec3 on_unit_sphere();      // a uniform direction

 private:
  std::uint64_t next();

  std::uint64_t state_ = 0;
};

}  // namespace hm::particles
