#pragma once
// The engine's one seedable random generator and 2D Perlin noise.

#include <cstdint>
#include <optional>
#include <random>

#include "platform/engine/math.h"

namespace hm::engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 0) : seed_(seed) {}
  void set_seed(std::uint32_t seed) {
    seed_ = seed;
    engine_.reset();
  }

  int range(int min, int max);                  // [min, max); min when the range is empty
  float range(float min, float max);            // [min, max], both ends included
  float value();                                // [0, 1], both ends included
  Vec2 inside_unit_circle();                    // uniform over the unit disk
  static float perlin_noise(float x, float y);  // deterministic, in [0, 1]

 private:
  // Seeded when first drawn from: seeding costs thousands of instructions, and components that keep a
  // generator of their own are cloned by the dozen with a level, most never to draw.
  std::mt19937& engine() {
    if (!engine_) engine_.emplace(seed_);
    return *engine_;
  }

  std::uint32_t seed_;
  std::optional<std::mt19937> engine_;
};

}  // namespace hm::engine
