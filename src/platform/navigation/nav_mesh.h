#pragma once
// One built navigation mesh (a single Detour tile) and the query object that searches it. Queries
// reuse scratch storage held here, so they allocate nothing; the game has one thread, so sharing the
// scratch between agents is safe.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/navigation/nav_path.h"
#include "platform/navigation/nav_point.h"

class dtNavMesh;
struct dtMeshTile;
struct dtPoly;
class dtNavMeshQuery;

namespace hm::navigation {

class NavMesh {
 public:
  // Takes ownership of tile data made by dtCreateNavMeshData (freed with dtFree); null when Detour
  // refuses the data.
  static std::unique_ptr<NavMesh> from_tile_data(unsigned char* data, int size);
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;
  ~NavMesh();

  // A mesh of its own with the same tile: what a build from the same geometry would give, at the
  // cost of a copy.
  std::unique_ptr<NavMesh> copy() const;

  // The nearest mesh point inside the box of `half_extents` (metres, per axis) around `point`,
  // on a polygon whose area is in `area_mask`.
  std::optional<NavPoint> nearest(engine::Vec3 point, engine::Vec3 half_extents, int area_mask) const;

  // Plans from `start` to the mesh point nearest `end` (searched within `end_half_extents`, metres).
  // False when there is no path at all; a path that only gets near the end is marked partial.
  bool find_path(const NavPoint& start, engine::Vec3 end, engine::Vec3 end_half_extents, int area_mask,
                 NavPath& path) const;

  // Slides from `from` towards `to` along the mesh surface, stopping at walls; the result stands on
  // the mesh at its surface height.
  std::optional<NavPoint> move_along_surface(const NavPoint& from, engine::Vec3 to, int area_mask) const;

  int polygon_count() const;
  // How many paths find_path has planned on this mesh: re-planning shows in it.
  std::uint64_t searches() const { return searches_; }

 private:
  static constexpr std::size_t kMaxPathPolygons = 256;
  static constexpr std::size_t kMaxVisited = 16;
  static constexpr int kMaxSearchNodes = 4096;

  NavMesh(dtNavMesh* mesh, dtNavMeshQuery* query);

  // The surface height under `position` on `polygon`, as Detour's height query gives it; false
  // (height untouched) when the point is off the polygon.
  bool surface_height(NavPolyRef polygon, const engine::Vec3& position, float& height) const;
  // The polygon's one height when it is level, NaN otherwise.
  float level_height_of(const dtMeshTile* tile, const dtPoly* poly) const;

  dtNavMesh* mesh_;
  dtNavMeshQuery* query_;
  // Per polygon of the tile: its height when the polygon and its height detail are level (most
  // floors), NaN otherwise. A level polygon's height is the same everywhere on it, so agents walking
  // it need no search of its detail triangles.
  std::vector<float> level_heights_;
  mutable std::array<NavPolyRef, kMaxPathPolygons> path_polygons_{};
  mutable std::array<NavPolyRef, kMaxVisited> visited_{};
  mutable std::array<float, NavPath::kMaxCorners * 3> straight_{};
  mutable std::uint64_t searches_ = 0;
};

}  // namespace hm::navigation
