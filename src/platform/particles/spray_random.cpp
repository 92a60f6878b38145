/*
 * Steps a 64-bit counter and scrambles it into draws, from which value() and the shape samplers
 * are built; equal seeds and equal call order give equal results.
 */
#include "platform/particles/spray_random.h"

#include <algorithm>
#include <cmath>

namespace hm::particles {

std::uint64_t SprayRandom::next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

float SprayRandom::value() {
  // The top 24 bits: every float in [0, 1] they can make, both ends included.
  return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float SprayRandom::range(const float min, const float max) {
  return min + (max - min) * value();
}

engine::Vec2 SprayRandom::inside_unit_circle() {
  // Area grows with the radius squared, so the root keeps the disk even: 0.25 gives 0.5.
  const float radius = std::sqrt(value());
  const float angle = range(0.0f, 2.0f * engine::kPi);
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

engine::Vec3 SprayRandom::on_unit_sphere() {
  const float z = range(-1.0f, 1.0f);
  const float angle = range(0.0f, 2.0f * engine::kPi);
  // The max keeps rounding from handing sqrt a negative.
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

}  // namespace hm::particles
