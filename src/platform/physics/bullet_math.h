#pragma once
// Conversions between the engine's vectors and Bullet's, and the check for values Bullet may take.
// Both use the same component order and the same quaternion convention, so the conversions copy
// values and change nothing.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

#include "platform/engine/math.h"

namespace hm::physics {

inline btVector3 to_bt(const engine::Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(const engine::Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform to_bt(const engine::Vec3 position, const engine::Quat rotation) {
  return btTransform(to_bt(rotation), to_bt(position));
}
inline engine::Vec3 to_vec3(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline engine::Quat to_quat(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

// Values that may reach Bullet: a NaN or an infinity from game code (a division by zero somewhere)
// would spoil its trees, so they are refused first.
inline bool finite(const engine::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool finite(const engine::Vec3 position, const engine::Quat rotation) {
  return finite(position) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
         std::isfinite(rotation.z) && std::isfinite(rotation.w);
}

}  // namespace hm::physics
