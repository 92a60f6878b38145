#include "platform/navigation/nav_geometry.h"

namespace hm::navigation {

void NavGeometry::add_box(const engine::Vec3 (&corners)[8], std::uint8_t top_area) {
  const int base = vertex_count();
  for (const engine::Vec3& corner : corners) {
    vertices_.insert(vertices_.end(), {corner.x, corner.y, corner.z});
  }
  // Each face is wound so that Recast's normal, (b - a) x (c - a), points out of the box.
  add_quad(base, 2, 6, 7, 3, top_area);  // +y
  add_quad(base, 0, 1, 5, 4, 0);         // -y
  add_quad(base, 0, 2, 3, 1, 0);         // -z
  add_quad(base, 4, 5, 7, 6, 0);         // +z
  add_quad(base, 0, 4, 6, 2, 0);         // -x
  add_quad(base, 1, 3, 7, 5, 0);         // +x
}

engine::Vec3 NavGeometry::box_corner(const int box, const int corner) const {
  const std::size_t at = static_cast<std::size_t>(box * 8 + corner) * 3;
  return {vertices_[at], vertices_[at + 1], vertices_[at + 2]};
}

void NavGeometry::add_quad(int base, int a, int b, int c, int d, std::uint8_t area) {
  triangles_.insert(triangles_.end(), {base + a, base + b, base + c, base + a, base + c, base + d});
  areas_.insert(areas_.end(), {area, area});
}

}  // namespace hm::navigation
