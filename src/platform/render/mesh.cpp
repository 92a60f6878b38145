/*
 * Checks a mesh's arrays and derives its bounds, normals and draw ranges from them. The derived
 * values are snapshots, so they have to be computed again after positions or indices change. Data
 * from outside should pass validate() before recalculate_normals(), which follows the indices into
 * positions without a range check.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace hm::render {

using engine::Vec3;

namespace {

bool finite(const Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const engine::Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

template <class T>
bool matches_vertices(const std::vector<T>& values, const std::size_t vertices) {
  // An empty array means the attribute is absent, which is allowed.
  return values.empty() || values.size() == vertices;
}

}  // namespace

std::vector<SubMesh> Mesh::draw_ranges() const {
  // Returned by value, so the list does not follow later edits. With no submeshes, 12 indices give
  // the single range {0, 12}.
  if (!submeshes.empty()) return submeshes;
  return {SubMesh{0, static_cast<std::uint32_t>(indices.size())}};
}

void Mesh::recalculate_bounds() {
  if (positions.empty()) {
    bounds = {};
    return;
  }
  // Starts from a real vertex because a zero box would pull the origin into a mesh that lies away
  // from it.
  Bounds box{positions.front(), positions.front()};
  for (const Vec3 p : positions) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
  }
  bounds = box;
}

void Mesh::recalculate_normals() {
  normals.assign(positions.size(), Vec3::zero());
  // Writing the test as i + 2 avoids unsigned wrap-around on an empty list and skips an incomplete
  // last triangle.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3 a = positions[indices[i]];
    // The cross product is twice as long as the triangle's area, so adding it unnormalised gives
    // the weighting: corners (0, 0, 0), (2, 0, 0), (0, 2, 0) have area 2 and add (0, 0, 4).
    const Vec3 face = engine::cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
    for (std::size_t k = 0; k < 3; ++k) normals[indices[i + k]] += face;
  }
  // The sum is zero for a vertex no triangle uses or whose faces cancel out; it gets the up
  // direction, as zero has no direction to normalise.
  for (Vec3& normal : normals) normal = normal.length_squared() > 0.0f ? normal.normalized() : Vec3::up();
}

bool Mesh::validate(std::string& error) const {
  const std::size_t vertices = positions.size();
  if (vertices > kMaxVertices || indices.size() > kMaxIndices) {
    error = "mesh has " + std::to_string(vertices) + " vertices and " + std::to_string(indices.size()) +
            " indices, more than the limits of " + std::to_string(kMaxVertices) + " and " +
            std::to_string(kMaxIndices);
    return false;
  }
  if (!matches_vertices(normals, vertices) || !matches_vertices(uvs, vertices) ||
      !matches_vertices(lightmap_uvs, vertices) || !matches_vertices(colors, vertices)) {
    error = "a per-vertex array does not have one entry per position";
    return false;
  }
  if (indices.size() % 3 != 0) {
    error = "index count " + std::to_string(indices.size()) + " is not a whole number of triangles";
    return false;
  }
  for (const std::uint32_t index : indices) {
    if (index >= vertices) {
      error = "index " + std::to_string(index) + " is beyond the " + std::to_string(vertices) + " vertices";
      return false;
    }
  }
  for (const SubMesh& sub : submeshes) {
    // The sum is taken in 64 bits: first 4294967295 with count 3 would wrap to 2 in 32 bits and
    // pass as in range.
    if (sub.first_index % 3 != 0 || sub.index_count % 3 != 0 ||
        std::uint64_t{sub.first_index} + sub.index_count > indices.size()) {
      error = "a submesh does not cover whole triangles inside the index list";
      return false;
    }
  }
  // `finite` is overloaded and cannot be passed by name, so each lambda's parameter type picks the
  // version.
  const bool all_finite =
      std::all_of(positions.begin(), positions.end(), [](Vec3 v) { return finite(v); }) &&
      std::all_of(normals.begin(), normals.end(), [](Vec3 v) { return finite(v); }) &&
      std::all_of(uvs.begin(), uvs.end(), [](engine::Vec2 v) { return finite(v); }) &&
      std::all_of(lightmap_uvs.begin(), lightmap_uvs.end(), [](engine::Vec2 v) { return finite(v); });
  if (!all_finite) {
    error = "mesh holds a value that is not a finite number";
    return false;
  }
  return true;
}

}  // namespace hm::render
