#pragma once
// Turning the view onto a point with the right stick, as a closed loop: each frame the stick leans
// in proportion to what is left of the turn, so it works whatever the look sensitivity.

#include "platform/engine/math.h"

namespace hm::bot {

struct AimError {
  float yaw = 0.0f;     // degrees to turn right (negative: left), within -180..180
  float pitch = 0.0f;   // degrees to look up (negative: down)
  float angle() const;  // degrees between the view and the target, roughly
};

// From an eye at `eye` looking along `look` (unit) to `target`, all in world metres.
AimError aim_error(engine::Vec3 eye, engine::Vec3 look, engine::Vec3 target);

// The right stick that turns onto the target: each axis -1..1.
engine::Vec2 look_stick(const AimError& error);

// Degrees that a sphere of `radius` metres seen from `distance` metres fills from its centre.
float angular_radius(float radius, float distance);

}  // namespace hm::bot
