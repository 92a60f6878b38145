#include "platform/engine/math.h"

namespace hm::engine {

Vec3 Vec3::normalized() const {
  const float len = length();
  if (len <= 1e-12f) return zero();
  return *this / len;
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
  const Vec3 delta = target - current;
  const float dist = delta.length();
  if (dist <= max_delta || dist <= 1e-12f) return target;
  return current + delta / dist * max_delta;
}

Quat Quat::angle_axis(float degrees, Vec3 axis) {
  const Vec3 n = axis.normalized();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {

// The sine and cosine of half a turn, as angle_axis takes them. Animation curves turn most parts about
// one axis, so two of every three Euler angles are zero, whose sine (±0) and cosine (1) are exact.
struct HalfTurn {
  float sin = 0.0f;
  float cos = 1.0f;
};

HalfTurn half_turn(float degrees) {
  const float half = degrees * kDegToRad * 0.5f;
  if (half == 0.0f) return {half, 1.0f};
  return {std::sin(half), std::cos(half)};
}

}  // namespace

Quat Quat::euler(float x_degrees, float y_degrees, float z_degrees) {
  // Applied to a vector: Z first, then X, then Y, so the product is Y * X * Z. The three axis turns
  // are angle_axis's about the unit axes (normalising a unit axis changes nothing), term for term.
  const HalfTurn y = half_turn(y_degrees);
  const HalfTurn x = half_turn(x_degrees);
  const HalfTurn z = half_turn(z_degrees);
  const Quat about_y{0.0f * y.sin, y.sin, 0.0f * y.sin, y.cos};
  const Quat about_x{x.sin, 0.0f * x.sin, 0.0f * x.sin, x.cos};
  const Quat about_z{0.0f * z.sin, 0.0f * z.sin, z.sin, z.cos};
  return about_y * about_x * about_z;
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
  const Vec3 u{x, y, z};
  const Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len <= 1e-12f) return identity();
  return {x / len, y / len, z / len, w / len};
}

namespace {

float wrap_degrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

Vec3 Quat::euler_angles() const {
  // Rotation matrix of R = Ry * Rx * Rz; its elements give the angles back.
  const Quat q = normalized();
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // row 1, column 2 = -sin(x)
  const float sin_x = std::clamp(-m12, -1.0f, 1.0f);
  const float ax = std::asin(sin_x);
  float ay = 0.0f;
  float az = 0.0f;
  if (std::fabs(sin_x) < 0.9999f) {
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Gimbal lock: fold the whole turn about the vertical into Y.
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    ay = std::atan2(-m20, m00);
  }
  return {wrap_degrees(ax * kRadToDeg), wrap_degrees(ay * kRadToDeg), wrap_degrees(az * kRadToDeg)};
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.normalized();
  if (f.length_squared() < 1e-12f) return identity();
  Vec3 r = cross(up, f).normalized();
  if (r.length_squared() < 1e-12f) r = cross(Vec3::forward(), f).normalized();
  if (r.length_squared() < 1e-12f) r = Vec3::right();
  const Vec3 u = cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::from_to(Vec3 from, Vec3 to) {
  const Vec3 a = from.normalized();
  const Vec3 b = to.normalized();
  const float d = dot(a, b);
  if (d > 0.999999f) return identity();
  if (d < -0.999999f) {
    Vec3 axis = cross(Vec3::right(), a);
    if (axis.length_squared() < 1e-12f) axis = cross(Vec3::up(), a);
    return angle_axis(180.0f, axis);
  }
  const Vec3 c = cross(a, b);
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float angle_between(Quat a, Quat b) {
  // atan2 of the relative rotation keeps precision for small angles, where acos of a dot does not.
  const Quat r = a.inverse() * b;
  const float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return 2.0f * std::atan2(v, std::fabs(r.w)) * kRadToDeg;
}

Quat slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angle_between(Vec3 a, Vec3 b) {
  const float denom = a.length() * b.length();
  if (denom <= 1e-12f) return 0.0f;
  return std::acos(std::clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

}  // namespace hm::engine
