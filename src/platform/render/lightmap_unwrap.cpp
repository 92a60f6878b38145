/*
 * Builds lightmap coordinates by sorting triangles into charts with a union-find, flattening each
 * chart to 2D and packing the rectangles into a square that grows until they fit. The `owner`
 * array links the steps: it holds the chart of each vertex, which decides where a copy is needed
 * and, after packing, which offset applies. The source's indices must already be in range, since
 * they are used directly to reach positions.
 */
#include "platform/render/lightmap_unwrap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>

namespace hm::render {
namespace {

using engine::Vec2;
using engine::Vec3;

// The axis direction (0..5: +x, -x, +y, -y, +z, -z) a face normal points along most.
int axis_of(const Vec3 normal) {
  const float a[3] = {std::fabs(normal.x), std::fabs(normal.y), std::fabs(normal.z)};
  // Ties go to x, then y, so a zero normal from a degenerate triangle still gets an axis, 0. For
  // (0, -2, 1), k is 1 and the component is negative, which gives 1 * 2 + 1 = 3, the -y direction.
  const int k = a[0] >= a[1] && a[0] >= a[2] ? 0 : (a[1] >= a[2] ? 1 : 2);
  const float along = k == 0 ? normal.x : (k == 1 ? normal.y : normal.z);
  return k * 2 + (along >= 0.0f ? 0 : 1);
}

float component(const Vec3 v, const int k) {
  return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

// Positions rounded to 0.1 mm, so corners written twice match.
using PointKey = std::array<long, 3>;
PointKey key_of(const Vec3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

struct UnionFind {
  std::vector<std::size_t> parent;
  explicit UnionFind(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), std::size_t{0}); }
  // Each step also relinks the node to its grandparent, which shortens the path for later lookups.
  std::size_t root(std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
  void join(std::size_t a, std::size_t b) {
    a = root(a);
    b = root(b);
    // The smaller root wins, so a set's root is its lowest triangle number whatever the order of
    // the joins.
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
};

// `low` and `size` describe the flattened rectangle in mesh units, without the margin.
struct Chart {
  std::vector<std::size_t> triangles;
  int axis = 0;
  Vec2 low{};
  Vec2 size{};
};

// Drops the chart's main axis and keeps the other two in order: axis 3 (-y) turns (5, 7, 9) into
// (5, 9).
Vec2 flatten(const Vec3 p, const int axis) {
  const int k = axis / 2;
  const int u = k == 0 ? 1 : 0;
  const int v = k == 2 ? 1 : 2;
  return {component(p, u), component(p, v)};
}

std::optional<std::vector<Vec2>> shelf_pack(const std::vector<Vec2>& sizes, const float side) {
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Tallest first, then widest, so the first chart on a shelf sets its height. The stable sort
  // keeps equal sizes in input order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::tie(sizes[b].y, sizes[b].x) < std::tie(sizes[a].y, sizes[a].x);
  });
  std::vector<Vec2> places(sizes.size());
  float x = 0.0f, y = 0.0f, shelf = 0.0f;
  for (const std::size_t i : order) {
    // In a square of side 4, sizes (3, 2), (2, 1), (2, 1) land at (0, 0), (0, 2) and (2, 2). The
    // test on x stops a chart wider than the square from opening another shelf; it fails on the
    // next check instead.
    if (x + sizes[i].x > side && x > 0.0f) {
      x = 0.0f;
      y += shelf;
      shelf = 0.0f;
    }
    if (x + sizes[i].x > side || y + sizes[i].y > side) return std::nullopt;
    places[i] = {x, y};
    x += sizes[i].x;
    shelf = std::max(shelf, sizes[i].y);
  }
  return places;
}

}  // namespace

Mesh with_lightmap_uvs(const Mesh& source) {
  Mesh mesh = source;
  const std::size_t triangle_count = mesh.indices.size() / 3;
  std::vector<int> axes(triangle_count);
  for (std::size_t t = 0; t < triangle_count; ++t) {
    const Vec3 a = mesh.positions[mesh.indices[t * 3]];
    axes[t] = axis_of(
        cross(mesh.positions[mesh.indices[t * 3 + 1]] - a, mesh.positions[mesh.indices[t * 3 + 2]] - a));
  }
  UnionFind charts_of(triangle_count);
  // The axis is part of the key, so a floor and a wall that meet at an edge stay in separate
  // charts.
  std::map<std::tuple<PointKey, PointKey, int>, std::size_t> first_with_edge;
  for (std::size_t t = 0; t < triangle_count; ++t) {
    for (int e = 0; e < 3; ++e) {
      PointKey p = key_of(mesh.positions[mesh.indices[t * 3 + e]]);
      PointKey q = key_of(mesh.positions[mesh.indices[t * 3 + (e + 1) % 3]]);
      // Two triangles with the same winding run along their shared edge in opposite directions;
      // ordering the ends gives both the same key.
      if (q < p) std::swap(p, q);
      const auto [it, fresh] = first_with_edge.try_emplace({p, q, axes[t]}, t);
      if (!fresh) charts_of.join(it->second, t);
    }
  }
  std::vector<Chart> charts;
  std::map<std::size_t, std::size_t> chart_of_root;
  for (std::size_t t = 0; t < triangle_count; ++t) {
    // charts.size() is read before the push, so a new root maps to the chart about to be added.
    const auto [it, fresh] = chart_of_root.try_emplace(charts_of.root(t), charts.size());
    if (fresh) charts.push_back({{}, axes[t], {}, {}});
    charts[it->second].triangles.push_back(t);
  }

  // Each chart owns its vertices; one already owned by another chart is copied.
  const std::size_t unowned = charts.size();
  // No chart has the number charts.size(), so it can mark vertices that no triangle has claimed.
  std::vector<std::size_t> owner(mesh.positions.size(), unowned);
  mesh.lightmap_uvs.assign(mesh.positions.size(), {});
  for (std::size_t c = 0; c < charts.size(); ++c) {
    Vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    for (const std::size_t t : charts[c].triangles) {
      for (int corner = 0; corner < 3; ++corner) {
        // Indices are rewritten in place and never added or reordered, so this reference stays
        // valid and the submesh ranges still fit.
        std::uint32_t& index = mesh.indices[t * 3 + corner];
        if (owner[index] != c && owner[index] != unowned) {
          mesh.positions.push_back(mesh.positions[index]);
          if (!mesh.normals.empty()) mesh.normals.push_back(mesh.normals[index]);
          if (!mesh.uvs.empty()) mesh.uvs.push_back(mesh.uvs[index]);
          if (!mesh.colors.empty()) mesh.colors.push_back(mesh.colors[index]);
          mesh.lightmap_uvs.emplace_back();
          owner.push_back(c);
          index = static_cast<std::uint32_t>(mesh.positions.size() - 1);
        }
        owner[index] = c;
        const Vec2 flat = flatten(mesh.positions[index], charts[c].axis);
        // Holds flat mesh units for now; the packing below turns them into 0 to 1 coordinates.
        mesh.lightmap_uvs[index] = flat;
        low = {std::min(low.x, flat.x), std::min(low.y, flat.y)};
        high = {std::max(high.x, flat.x), std::max(high.y, flat.y)};
      }
    }
    charts[c].low = low;
    charts[c].size = high - low;
  }

  float area = 0.0f;
  for (const Chart& chart : charts) area += chart.size.x * chart.size.y;
  // No square smaller than the charts' total area could hold them, so the search starts there. The
  // floor keeps the later division by `side` away from zero when every chart is flat.
  float side = std::max(1e-6f, std::sqrt(area));
  // Up to 4 charts get a margin of 1/32 of the side; 9 charts get 1 / (16 * 3) = 1/48.
  const float margin_share = std::min(
      2.0f / 64.0f,
      1.0f / (16.0f * std::ceil(std::sqrt(static_cast<float>(std::max<std::size_t>(charts.size(), 1))))));
  std::vector<Vec2> sizes(charts.size());
  std::optional<std::vector<Vec2>> places;
  // Each round grows the square by 5 %; the margins shrink with many charts, so it ends.
  for (int round = 0; round < 400 && !places; ++round, side *= 1.05f) {
    const float margin = margin_share * side;
    for (std::size_t c = 0; c < charts.size(); ++c) sizes[c] = charts[c].size + Vec2{2 * margin, 2 * margin};
    places = shelf_pack(sizes, side);
    if (places) {
      for (std::size_t v = 0; v < mesh.lightmap_uvs.size(); ++v) {
        if (owner[v] == unowned) continue;
        const Chart& chart = charts[owner[v]];
        // Moves the chart's low corner to its place plus the margin, then scales. With low (2, 0),
        // place (0, 0), margin 0.125 and side 4, the point (3, 1) goes to (1.125, 1.125) and ends
        // at 0.28125 on both axes.
        const Vec2 at = (*places)[owner[v]] + Vec2{margin, margin} + (mesh.lightmap_uvs[v] - chart.low);
        mesh.lightmap_uvs[v] = at * (1.0f / side);
      }
    }
  }
  // Without a packing the values are still in mesh units, so the set is dropped as a whole.
  if (!places) mesh.lightmap_uvs.clear();
  mesh.recalculate_bounds();
  return mesh;
}

}  // namespace hm::render
