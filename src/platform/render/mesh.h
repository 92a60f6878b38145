#pragma once
// Triangle mesh data in the game's left-handed coordinates. A triangle's front face is the one from
// which its corners run clockwise; its face normal is cross(b - a, c - a). Every per-vertex array
// other than positions is either empty or as long as positions.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/resource_serial.h"

namespace hm::render {

// A run of indices drawn with one material: material i of a renderer draws submesh i.
struct SubMesh {
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
};

// An axis-aligned box in the mesh's own space, units.
struct Bounds {
  engine::Vec3 min;
  engine::Vec3 max;
  engine::Vec3 center() const { return (min + max) * 0.5f; }
};

struct Mesh {
  // Largest vertex and index counts a mesh may have; keeps a bad file from exhausting memory.
  static constexpr std::size_t kMaxVertices = 1u << 20;
  static constexpr std::size_t kMaxIndices = 3u << 20;

  std::vector<engine::Vec3> positions;     // units
  std::vector<engine::Vec3> normals;       // unit length
  std::vector<engine::Vec2> uvs;           // texture coordinates, (0, 0) bottom-left
  std::vector<engine::Vec2> lightmap_uvs;  // second coordinate set for baked lighting
  std::vector<engine::Color> colors;       // vertex colours, multiplied into the material colour
  std::vector<std::uint32_t> indices;      // three per triangle
  std::vector<SubMesh> submeshes;          // empty: one submesh of all indices
  Bounds bounds;                           // of the positions; set by recalculate_bounds()
  ResourceSerial serial;                   // identifies this data to the GPU renderer

  std::size_t vertex_count() const { return positions.size(); }
  std::size_t triangle_count() const { return indices.size() / 3; }
  // The submeshes as drawn: the declared ones, or one covering every index.
  std::vector<SubMesh> draw_ranges() const;
  // Sets `bounds` from the positions (all zero for an empty mesh). The loaders and primitives call
  // it; code that builds or edits positions calls it before the mesh is drawn (culling uses it).
  void recalculate_bounds();
  // Smooth normals from the triangles, weighted by their areas (for files that carry none).
  void recalculate_normals();

  // Checks the rules above (array lengths, whole triangles, indices and submeshes in range, finite
  // values, size limits); false with `error` saying what is wrong.
  bool validate(std::string& error) const;
};

}  // namespace hm::render
