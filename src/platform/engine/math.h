#pragma once
// Vectors, quaternions and colours in the game's coordinate rules: left-handed, +X right, +Y up,
// +Z forward; Euler angles in degrees, applied about Z first, then X, then Y.

#include <algorithm>
#include <cmath>

namespace hm::engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float length_squared() const { return x * x + y * y + z * z; }
  Vec3 normalized() const;  // the zero vector stays zero

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}
constexpr float dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float distance(Vec3 a, Vec3 b) {
  return (a - b).length();
}
constexpr float lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
  const float c = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * c;
}
constexpr float clamp(float v, float lo, float hi) {
  return std::clamp(v, lo, hi);
}
constexpr float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
// Moves `current` towards `target` by at most `max_delta` (a distance), never past it.
Vec3 move_towards(Vec3 current, Vec3 target, float max_delta);

struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  // Degrees; turns about Z, then X, then Y.
  static Quat euler(float x_degrees, float y_degrees, float z_degrees);
  static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  static Quat angle_axis(float degrees, Vec3 axis);
  // Forward (+Z) along `forward`, up as close to `up` as the forward allows.
  static Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up());
  // The shortest rotation that takes direction `from` to direction `to`.
  static Quat from_to(Vec3 from, Vec3 to);

  Vec3 euler_angles() const;  // degrees in [0, 360), the inverse of euler()
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  Vec3 rotate(Vec3 v) const;

  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const { return rotate(v); }
  bool operator==(const Quat&) const = default;
};

float angle_between(Quat a, Quat b);  // degrees
Quat slerp(Quat a, Quat b, float t);
float angle_between(Vec3 a, Vec3 b);  // degrees, 0 when either is zero

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace hm::engine
