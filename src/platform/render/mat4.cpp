/*
 * Builds placement, view and projection matrices and applies them to points and directions. A new
 * Mat4 starts as the identity, so the builders write only the cells that differ and rely on the
 * rest. Products act from right to left: projection * view * placement takes a mesh point to clip
 * space.
 */
#include "platform/render/mat4.h"

#include <cmath>

namespace hm::render {

using engine::Quat;
using engine::Vec3;

namespace {

// Leaves the bottom row alone, so the identity's 0, 0, 0, 1 stays in place.
void set_column(Mat4& matrix, const int column, const Vec3 v) {
  matrix.at(0, column) = v.x;
  matrix.at(1, column) = v.y;
  matrix.at(2, column) = v.z;
}

// Avoids infinities from a zero scale axis; such an axis draws nothing anyway.
float safe_inverse(const float value) {
  return std::fabs(value) > 1e-8f ? 1.0f / value : 0.0f;
}

}  // namespace

Mat4 Mat4::trs(const Vec3 position, const Quat rotation, const Vec3 scale) {
  Mat4 out;
  // Each column is where one of the object's axes ends up; scaling it after the rotation equals
  // scaling the point before it.
  set_column(out, 0, rotation.rotate(Vec3::right()) * scale.x);
  set_column(out, 1, rotation.rotate(Vec3::up()) * scale.y);
  set_column(out, 2, rotation.rotate(Vec3::forward()) * scale.z);
  set_column(out, 3, position);
  return out;
}

Mat4 Mat4::view(const Vec3 position, const Quat rotation) {
  // The inverse of a rotation is its transpose: the rows are the eye's axes.
  const Vec3 axes[3] = {rotation.rotate(Vec3::right()), rotation.rotate(Vec3::up()),
                        rotation.rotate(Vec3::forward())};
  Mat4 out;
  for (int row = 0; row < 3; ++row) {
    out.at(row, 0) = axes[row].x;
    out.at(row, 1) = axes[row].y;
    out.at(row, 2) = axes[row].z;
    // The eye's position measured along its own axes, negated. An unturned eye at (0, 0, -5) gets
    // 5 in the z row, so the world origin lies 5 units ahead.
    out.at(row, 3) = -engine::dot(axes[row], position);
  }
  return out;
}

Mat4 Mat4::perspective(const float vertical_fov_degrees, const float aspect, const float near_distance,
                       const float far_distance) {
  // A field of 90 degrees gives 1 / tan(45) = 1; a wider one gives a smaller factor and so smaller
  // images.
  const float focal = 1.0f / std::tan(vertical_fov_degrees * 0.5f * engine::kDegToRad);
  const float depth = far_distance - near_distance;
  Mat4 out;
  out.at(0, 0) = focal / aspect;
  out.at(1, 1) = focal;
  // With near 1 and far 3 these cells are 2 and -3. Depth 1 gives -1 / 1 = -1 and depth 3 gives 3
  // / 3 = 1 after the divide by w.
  out.at(2, 2) = (far_distance + near_distance) / depth;
  out.at(2, 3) = -2.0f * far_distance * near_distance / depth;
  out.at(3, 2) = 1.0f;  // +Z forward: clip w is the distance in front of the eye
  // Clears the identity's 1, which would otherwise add to the distance in w.
  out.at(3, 3) = 0.0f;
  return out;
}

Mat4 Mat4::orthographic(const float half_width, const float half_height, const float near_distance,
                        const float far_distance) {
  Mat4 out;
  out.at(0, 0) = safe_inverse(half_width);
  out.at(1, 1) = safe_inverse(half_height);
  // Left-handed: +Z into the screen maps near to -1 and far to +1, as the perspective does.
  const float depth = safe_inverse(far_distance - near_distance);
  // With near 1 and far 3 this is z * 1 - 2, which takes 1 to -1 and 3 to 1. There is no divide by
  // w here, as w stays 1.
  out.at(2, 2) = 2.0f * depth;
  out.at(2, 3) = -(far_distance + near_distance) * depth;
  return out;
}

Mat4 Mat4::operator*(const Mat4& other) const {
  Mat4 out;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * other.at(k, column);
      out.at(row, column) = sum;
    }
  }
  return out;
}

Vec3 Mat4::transform_point(const Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::transform_direction(const Vec3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Mat4 Mat4::normal_matrix(const Quat rotation, const Vec3 scale) {
  // The inverse scale keeps normals perpendicular to stretched surfaces. Under scale (2, 1, 1) the
  // surface direction (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes (0.5, 1, 0),
  // whose dot product is still 0. The result is not unit length.
  return trs(Vec3::zero(), rotation, {safe_inverse(scale.x), safe_inverse(scale.y), safe_inverse(scale.z)});
}

}  // namespace hm::render
