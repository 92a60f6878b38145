#pragma once
// How Rigidbody::add_force applies its vector (docs/physics.md gives the formulas).

#include <cstdint>

namespace hm::physics {

enum class ForceMode : std::uint8_t {
  force,            // newtons, acting over the next physics step: dv = F * step / mass
  impulse,          // newton-seconds, at once: dv = J / mass
  velocity_change,  // at once, ignoring mass: dv = v
  acceleration,     // over the next physics step, ignoring mass: dv = a * step
};

}  // namespace hm::physics
