#pragma once
// Conversions between the engine's vectors and Bullet's. Both use the same component order and the
// same quaternion convention, so the conversions copy values and change nothing.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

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

}  // namespace hm::physics
