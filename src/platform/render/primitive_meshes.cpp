/*
 * Builds each basic shape by feeding vertices and triangles to a fresh MeshBuilder and then taking
 * the finished mesh out of it. Curved and flat surfaces are given as functions of u and v that
 * add_grid samples; the box and the round caps add their corners directly. Unusable sizes are
 * replaced and counts clamped before anything is built, since add_grid divides by its counts.
 * Triangle order is settled from the vertex normals, so a shape has to get its normals right but
 * not its winding.
 */
#include "platform/render/primitive_meshes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace hm::render {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

struct SurfacePoint {
  Vec3 position;
  Vec3 normal;
};

// Appends vertices and keeps every triangle's winding clockwise from the side its normals face.
class MeshBuilder {
 public:
  // Every call adds one entry to each list, so a single index serves them all. The lightmap set
  // starts out equal to the texture set.
  std::uint32_t add_vertex(const Vec3 position, const Vec3 normal, const Vec2 uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal.normalized());
    mesh_.uvs.push_back(uv);
    mesh_.lightmap_uvs.push_back(uv);
    mesh_.colors.push_back(Color{});
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
  }

  // Skips triangles without area (the poles of a sphere) and turns the others to face their normals.
  void add_triangle(const std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 pa = mesh_.positions[a];
    // The length of this cross product is twice the triangle's area, and its sign tells the
    // winding. The limit below is on the squared length: legs of 0.001 at a right angle give 1e-12
    // and stay, legs of 0.0001 give 1e-16 and are dropped.
    const Vec3 face = engine::cross(mesh_.positions[b] - pa, mesh_.positions[c] - pa);
    if (face.length_squared() < 1e-14f) return;
    const Vec3 facing = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
    // Swapping two corners reverses the cross product, so callers may pass corners in either
    // order.
    if (engine::dot(face, facing) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // A grid of (columns + 1) x (rows + 1) vertices over u and v in [0, 1].
  void add_grid(const int columns, const int rows,
                const std::function<SurfacePoint(float u, float v)>& surface) {
    // Indices are offset by what the mesh already holds, so several grids can be joined in one
    // mesh.
    const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
    for (int row = 0; row <= rows; ++row) {
      // The last column is included: on a surface that closes round Y it repeats the first
      // column's positions with u = 1, so the texture does not run backwards across the seam.
      for (int column = 0; column <= columns; ++column) {
        const float u = static_cast<float>(column) / static_cast<float>(columns);
        const float v = static_cast<float>(row) / static_cast<float>(rows);
        const SurfacePoint point = surface(u, v);
        add_vertex(point.position, point.normal, {u, v});
      }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        // Vertices lie row by row. With 2 columns the stride is 3, so row 1, column 1 has corner 4
        // and gives triangles 4, 7, 5 and 5, 7, 8.
        const std::uint32_t corner =
            first + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(column);
        add_triangle(corner, corner + stride, corner + 1);
        add_triangle(corner + 1, corner + stride, corner + stride + 1);
      }
    }
  }

  // A flat disc at height y facing up (+1) or down (-1).
  void add_cap(const float radius, const float y, const float facing, const int segments) {
    // The cap has its own rim vertices, because the side's normals point outwards and sharing them
    // would round off the edge's shading.
    const Vec3 normal{0.0f, facing, 0.0f};
    const std::uint32_t centre = add_vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
    for (int i = 0; i <= segments; ++i) {
      const float angle = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
      add_vertex({radius * std::sin(angle), y, radius * std::cos(angle)}, normal,
                 {0.5f + 0.5f * std::sin(angle), 0.5f + 0.5f * std::cos(angle)});
    }
    for (int i = 0; i < segments; ++i) {
      add_triangle(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1);
    }
  }

  // Call once, last: the bounds cover the vertices added so far, and the mesh is moved out of the
  // builder.
  Mesh take() {
    mesh_.recalculate_bounds();
    return std::move(mesh_);
  }

 private:
  Mesh mesh_;
};

int around(const int segments) {
  return std::clamp(segments, 3, 256);
}
// Two is the least that works for a sphere: a single step from pole to pole would have no vertices
// between them and so no area.
int along(const int segments) {
  return std::clamp(segments, 2, 256);
}
// NaN, infinity, zero and negative lengths all give the fallback.
float length_or(const float value, const float fallback) {
  return std::isfinite(value) && value > 0.0f ? value : fallback;
}

// A point on a sphere of `radius`: u turns about Y from +Z, v runs from `from` to `to` latitude
// (radians, -pi/2 at the bottom pole), lifted by `lift` units.
SurfacePoint sphere_point(const float radius, const float u, const float latitude, const float lift) {
  const float longitude = 2.0f * engine::kPi * u;
  const Vec3 normal{std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                    std::cos(latitude) * std::cos(longitude)};
  // The lift moves the position only, so the normal stays that of the unlifted sphere. For example
  // u = 0.25 at latitude 0 gives the normal (1, 0, 0).
  return {normal * radius + Vec3{0.0f, lift, 0.0f}, normal};
}

}  // namespace

Mesh make_box(const Vec3 size) {
  const Vec3 half = Vec3{length_or(size.x, 1.0f), length_or(size.y, 1.0f), length_or(size.z, 1.0f)} * 0.5f;
  MeshBuilder builder;
  const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {1.0f, -1.0f}) {
      const Vec3 normal = axes[axis] * sign;
      // The other two axes follow in a cycle. For size (2, 4, 6) the +Y face has centre (0, 2, 0),
      // t = (0, 0, 3) and b = (1, 0, 0), so c0 is (-1, 2, -3).
      const Vec3 tangent = axes[(axis + 1) % 3];
      const Vec3 bitangent = axes[(axis + 2) % 3];
      const Vec3 centre = scale(normal, half);
      const Vec3 t = scale(tangent, half);
      const Vec3 b = scale(bitangent, half);
      const std::uint32_t c0 = builder.add_vertex(centre - t - b, normal, {0, 0});
      const std::uint32_t c1 = builder.add_vertex(centre + t - b, normal, {1, 0});
      const std::uint32_t c2 = builder.add_vertex(centre + t + b, normal, {1, 1});
      const std::uint32_t c3 = builder.add_vertex(centre - t + b, normal, {0, 1});
      // Opposite faces list their corners in the same order, which is wrong for one of them until
      // add_triangle turns it.
      builder.add_triangle(c0, c1, c2);
      builder.add_triangle(c0, c2, c3);
    }
  }
  return builder.take();
}

Mesh make_plane(const Vec2 size, const int segments) {
  const float width = length_or(size.x, 10.0f);
  const float depth = length_or(size.y, 10.0f);
  const int cells = std::clamp(segments, 1, 256);
  MeshBuilder builder;
  builder.add_grid(cells, cells, [&](const float u, const float v) {
    return SurfacePoint{{(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, Vec3::up()};
  });
  return builder.take();
}

Mesh make_quad(const Vec2 size) {
  const float width = length_or(size.x, 1.0f);
  const float height = length_or(size.y, 1.0f);
  MeshBuilder builder;
  builder.add_grid(1, 1, [&](const float u, const float v) {
    return SurfacePoint{{(u - 0.5f) * width, (v - 0.5f) * height, 0.0f}, -Vec3::forward()};
  });
  return builder.take();
}

Mesh make_sphere(const float radius, const int segments, const int rings) {
  const float r = length_or(radius, 0.5f);
  MeshBuilder builder;
  builder.add_grid(around(segments), along(rings), [&](const float u, const float v) {
    // v = 0, 0.5 and 1 give the bottom pole, the equator and the top pole.
    return sphere_point(r, u, (v - 0.5f) * engine::kPi, 0.0f);
  });
  return builder.take();
}

Mesh make_cylinder(const float radius, const float height, const int segments) {
  const float r = length_or(radius, 0.5f);
  const float half = length_or(height, 2.0f) * 0.5f;
  const int columns = around(segments);
  MeshBuilder builder;
  builder.add_grid(columns, 1, [&](const float u, const float v) {
    const float angle = 2.0f * engine::kPi * u;
    const Vec3 normal{std::sin(angle), 0.0f, std::cos(angle)};
    return SurfacePoint{normal * r + Vec3{0.0f, (v * 2.0f - 1.0f) * half, 0.0f}, normal};
  });
  // The caps use the side's column count so that their rims meet its edges.
  builder.add_cap(r, half, 1.0f, columns);
  builder.add_cap(r, -half, -1.0f, columns);
  return builder.take();
}

Mesh make_capsule(const float radius, const float height, const int segments, const int rings) {
  const float r = length_or(radius, 0.5f);
  // Radius 0.5 and height 2 give 0.5, putting the tips at 1 and -1. Height 0.6 would give -0.2, so
  // it becomes 0 and the capsule is a sphere 1 unit high.
  const float body = std::max(length_or(height, 2.0f) * 0.5f - r, 0.0f);  // half the straight part
  const int columns = around(segments);
  const int hemisphere_rings = along(rings);
  MeshBuilder builder;
  builder.add_grid(columns, hemisphere_rings, [&](const float u, const float v) {
    // The lower half runs from the bottom pole up to its equator at -body.
    return sphere_point(r, u, (v - 1.0f) * engine::kPi * 0.5f, -body);
  });
  // Without a straight part this grid would add only vertices that no triangle uses.
  if (body > 0.0f) {
    builder.add_grid(columns, 1, [&](const float u, const float v) {
      // Latitude 0 keeps the normals level, matching the hemispheres where they join.
      return sphere_point(r, u, 0.0f, (v * 2.0f - 1.0f) * body);
    });
  }
  builder.add_grid(columns, hemisphere_rings, [&](const float u, const float v) {
    return sphere_point(r, u, v * engine::kPi * 0.5f, body);
  });
  return builder.take();
}

}  // namespace hm::render
