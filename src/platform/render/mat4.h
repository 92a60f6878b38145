#pragma once
// A 4 x 4 matrix for the renderer: column-major (the layout OpenGL reads), acting on column vectors.
// The view convention is the game's: left-handed, +X right, +Y up, +Z forward.

#include "platform/engine/math.h"

namespace hm::render {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

  static Mat4 identity() { return {}; }
  // Translation, then rotation, then scale, applied to a point in that reverse order (T * R * S).
  static Mat4 trs(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
  // World to view for an eye at `position` turned by `rotation` (the inverse of its placement).
  static Mat4 view(engine::Vec3 position, engine::Quat rotation);
  // View to clip space. `vertical_fov_degrees` in (0, 180), `aspect` = width / height, clip
  // distances in units with 0 < near < far. Depth maps near to -1 and far to +1.
  static Mat4 perspective(float vertical_fov_degrees, float aspect, float near_distance, float far_distance);
  // View to clip space for parallel rays (the sun's shadow map): a box of half-width `half_width`
  // and half-height `half_height` around the view axis, from `near_distance` to `far_distance`.
  static Mat4 orthographic(float half_width, float half_height, float near_distance, float far_distance);

  float at(const int row, const int column) const { return m[column * 4 + row]; }
  float& at(const int row, const int column) { return m[column * 4 + row]; }

  Mat4 operator*(const Mat4& other) const;
  engine::Vec3 transform_point(engine::Vec3 point) const;          // with w = 1, no perspective divide
  engine::Vec3 transform_direction(engine::Vec3 direction) const;  // with w = 0
  // Normal matrix of a placement: rotation and the inverse of its scale (upper 3 x 3 only).
  static Mat4 normal_matrix(engine::Quat rotation, engine::Vec3 scale);
};

}  // namespace hm::render
