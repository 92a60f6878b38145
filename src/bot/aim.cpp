#include "bot/aim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hm::bot {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Degrees of error at which the stick is pushed fully. At the default sensitivity a full stick
// turns about 150 degrees a second: this takes a quarter of the error away each 60 Hz frame, which
// settles in a few frames without overshooting, and stays stable at twice that sensitivity.
constexpr float kFullStickDegrees = 10.0f;

float yaw_of(const engine::Vec3 v) {
  return std::atan2(v.x, v.z) * kDegrees;
}

float pitch_of(const engine::Vec3 v) {
  return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kDegrees;
}

float wrap(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees - 180.0f;
}

}  // namespace

float AimError::angle() const {
  return std::sqrt(yaw * yaw + pitch * pitch);
}

AimError aim_error(const engine::Vec3 eye, const engine::Vec3 look, const engine::Vec3 target) {
  const engine::Vec3 to = target - eye;
  return {wrap(yaw_of(to) - yaw_of(look)), pitch_of(to) - pitch_of(look)};
}

engine::Vec2 look_stick(const AimError& error) {
  return {std::clamp(error.yaw / kFullStickDegrees, -1.0f, 1.0f),
          std::clamp(error.pitch / kFullStickDegrees, -1.0f, 1.0f)};
}

float angular_radius(const float radius, const float distance) {
  if (distance <= radius) return 90.0f;
  return std::asin(radius / distance) * kDegrees;
}

}  // namespace hm::bot
