#pragma once
// The triangles a navigation mesh is built from, in world metres, each with the Recast area it gives
// (0: not walkable, otherwise the navigation area + 1). Every box is also a solid: its 8 corners are
// 8 consecutive vertices, so the build can fill what lies between its faces.

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace hm::navigation {

class NavGeometry {
 public:
  // Adds the 12 triangles of a box given by its 8 corners: index bit 0 picks +x, bit 1 +y, bit 2 +z.
  // The top face gets `top_area`, every other face is solid but not walkable.
  void add_box(const engine::Vec3 (&corners)[8], std::uint8_t top_area);

  const std::vector<float>& vertices() const { return vertices_; }   // x, y, z per vertex
  const std::vector<int>& triangles() const { return triangles_; }   // three vertex indices each
  const std::vector<std::uint8_t>& areas() const { return areas_; }  // one per triangle
  int vertex_count() const { return static_cast<int>(vertices_.size() / 3); }
  int triangle_count() const { return static_cast<int>(areas_.size()); }
  bool empty() const { return areas_.empty(); }
  int box_count() const { return vertex_count() / 8; }
  // Corner `corner` (the index of add_box) of box `box`.
  engine::Vec3 box_corner(int box, int corner) const;
  bool operator==(const NavGeometry&) const = default;

 private:
  void add_quad(int base, int a, int b, int c, int d, std::uint8_t area);

  std::vector<float> vertices_;
  std::vector<int> triangles_;
  std::vector<std::uint8_t> areas_;
};

}  // namespace hm::navigation
