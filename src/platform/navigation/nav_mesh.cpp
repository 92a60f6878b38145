/*
 * Wraps a Detour mesh and its query object to find the nearest point, plan a path and slide a
 * point along the surface. Tile data enters through from_tile_data, which copy uses too, and the
 * constructor then records which polygons are level. A query turns the area mask into a Detour
 * filter, lets Detour search and translates the answer into NavPoint or NavPath. The const queries
 * write to shared scratch arrays, so one must be done with them before the next starts.
 */
#include "platform/navigation/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace hm::navigation {

static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "Detour is expected with 32-bit polygon references");

namespace {

dtQueryFilter filter_for(int area_mask) {
  // A new filter sets every one of its area costs; copying one made once is several times cheaper,
  // and agents ask for one every frame.
  static const dtQueryFilter kDefault;
  dtQueryFilter filter = kDefault;
  // kAllAreas is -1, which becomes 0xffff here and lets all 16 flags through; a mask of 5 admits
  // areas 0 and 2.
  filter.setIncludeFlags(static_cast<unsigned short>(area_mask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

int area_of(const dtNavMesh& mesh, dtPolyRef polygon) {
  unsigned char area = 0;
  // A reference Detour does not accept reads as area 0, the same value as kDefaultArea.
  return dtStatusSucceed(mesh.getPolyArea(polygon, &area)) ? area : 0;
}

// The height of a polygon whose corners and height-detail points all stand at one height, or NaN.
// A negative zero is left to Detour, whose sums would make it a positive one.
float level_height(const dtMeshTile& tile, const int index) {
  constexpr float kNotLevel = std::numeric_limits<float>::quiet_NaN();
  const dtPoly& poly = tile.polys[index];
  if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0 || tile.detailMeshes == nullptr)
    return kNotLevel;
  // Vertices are x, y, z triples, so + 1 picks the height. The comparisons below are exact: the
  // slightest difference sends the polygon to Detour's own height query.
  const float height = tile.verts[poly.verts[0] * 3 + 1];
  if (std::signbit(height) && height == 0.0f) return kNotLevel;
  for (int i = 1; i < poly.vertCount; ++i) {
    if (tile.verts[poly.verts[i] * 3 + 1] != height) return kNotLevel;
  }
  const dtPolyDetail& detail = tile.detailMeshes[index];
  // The detail mesh lists the points added beyond the polygon's corners, which the loop above has
  // covered. One raised point is enough to make the floor uneven.
  for (unsigned int i = 0; i < detail.vertCount; ++i) {
    if (tile.detailVerts[(detail.vertBase + i) * 3 + 1] != height) return kNotLevel;
  }
  return height;
}

// Whether `point` is over `poly` (seen from above), by Detour's own test on the polygon's corners.
bool over_polygon(const dtMeshTile& tile, const dtPoly& poly, const engine::Vec3& point) {
  // The polygon stores vertex indices, while dtPointInPolygon wants the positions in one run. It
  // compares x and z alone, so a point far above or below still counts as over the polygon.
  float corners[DT_VERTS_PER_POLYGON * 3];
  for (int i = 0; i < poly.vertCount; ++i) dtVcopy(&corners[i * 3], &tile.verts[poly.verts[i] * 3]);
  return dtPointInPolygon(&point.x, corners, poly.vertCount);
}

}  // namespace

NavMesh::NavMesh(dtNavMesh* mesh, dtNavMeshQuery* query) : mesh_(mesh), query_(query) {
  // The cast picks the const overload of getTile, the one Detour makes public. Without a tile the
  // table stays empty, and level_height_of then answers NaN.
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
  if (tile == nullptr || tile->header == nullptr) return;
  level_heights_.resize(static_cast<std::size_t>(tile->header->polyCount));
  for (int i = 0; i < tile->header->polyCount; ++i)
    level_heights_[static_cast<std::size_t>(i)] = level_height(*tile, i);
}

float NavMesh::level_height_of(const dtMeshTile* tile, const dtPoly* poly) const {
  // The place in the tile's polygon array is the table index. As an unsigned number a negative
  // difference becomes huge, so one bounds test covers both ends.
  const auto index = static_cast<std::size_t>(poly - tile->polys);
  if (tile != static_cast<const dtNavMesh*>(mesh_)->getTile(0) || index >= level_heights_.size())
    return std::numeric_limits<float>::quiet_NaN();
  return level_heights_[index];
}

bool NavMesh::surface_height(const NavPolyRef polygon, const engine::Vec3& position, float& height) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh_->getTileAndPolyByRef(polygon, &tile, &poly))) return false;
  const float level = level_height_of(tile, poly);
  // NaN means the height is not known to be constant, so Detour has to find the detail triangle
  // under the point.
  if (std::isnan(level)) return dtStatusSucceed(query_->getPolyHeight(polygon, &position.x, &height));
  // Detour's height query makes the same test first, then finds the one height the polygon has.
  if (!over_polygon(*tile, *poly, position)) return false;
  height = level;
  return true;
}

std::unique_ptr<NavMesh> NavMesh::from_tile_data(unsigned char* data, int size) {
  dtNavMesh* mesh = dtAllocNavMesh();
  if (mesh == nullptr) {
    dtFree(data);
    return nullptr;
  }
  // Once init succeeds, DT_TILE_FREE_DATA makes the mesh the owner of the data. The failure path
  // for the query therefore frees the mesh alone; freeing the data there as well would release it
  // twice.
  if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // a failed init leaves the data with the caller
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (query == nullptr || dtStatusFailed(query->init(mesh, kMaxSearchNodes))) {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  // The constructor is private, out of reach of std::make_unique.
  return std::unique_ptr<NavMesh>(new NavMesh(mesh, query));
}

std::unique_ptr<NavMesh> NavMesh::copy() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
  if (tile == nullptr || tile->data == nullptr || tile->dataSize <= 0) return nullptr;
  // The new mesh will release this block through dtFree, so it has to come from dtAlloc.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(tile->dataSize), DT_ALLOC_PERM));
  if (data == nullptr) return nullptr;
  std::memcpy(data, tile->data, static_cast<std::size_t>(tile->dataSize));
  return from_tile_data(data, tile->dataSize);
}

NavMesh::~NavMesh() {
  // The query points at the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::optional<NavPoint> NavMesh::nearest(engine::Vec3 point, engine::Vec3 half_extents, int area_mask) const {
  const dtQueryFilter filter = filter_for(area_mask);
  NavPoint found;
  // Detour reports success with polygon 0 when nothing in the box passes the filter, so the status
  // alone does not tell whether a point was found.
  if (dtStatusFailed(
          query_->findNearestPoly(&point.x, &half_extents.x, &filter, &found.polygon, &found.position.x)) ||
      found.polygon == 0) {
    return std::nullopt;
  }
  found.area = area_of(*mesh_, found.polygon);
  return found;
}

bool NavMesh::find_path(const NavPoint& start, engine::Vec3 end, engine::Vec3 end_half_extents, int area_mask,
                        NavPath& path) const {
  // Counted before the goal is looked up, so a call that finds no goal counts too.
  ++searches_;
  path.clear();
  const std::optional<NavPoint> goal = nearest(end, end_half_extents, area_mask);
  if (!goal) return false;
  const dtQueryFilter filter = filter_for(area_mask);
  int polygon_count = 0;
  const dtStatus status =
      query_->findPath(start.polygon, goal->polygon, &start.position.x, &goal->position.x, &filter,
                       path_polygons_.data(), &polygon_count, static_cast<int>(path_polygons_.size()));
  if (dtStatusFailed(status) || polygon_count == 0) return false;

  // A partial polygon corridor ends short of the goal: aim at the nearest point of its last polygon.
  engine::Vec3 target = goal->position;
  const bool reaches_goal = path_polygons_[static_cast<std::size_t>(polygon_count - 1)] == goal->polygon;
  if (!reaches_goal) {
    query_->closestPointOnPoly(path_polygons_[static_cast<std::size_t>(polygon_count - 1)], &goal->position.x,
                               &target.x, nullptr);
  }
  int corner_count = 0;
  if (dtStatusFailed(query_->findStraightPath(&start.position.x, &target.x, path_polygons_.data(),
                                              polygon_count, straight_.data(), nullptr, nullptr,
                                              &corner_count, static_cast<int>(NavPath::kMaxCorners)))) {
    return false;
  }
  for (int i = 0; i < corner_count; ++i) {
    const float* corner = &straight_[static_cast<std::size_t>(i) * 3];
    path.corners[static_cast<std::size_t>(i)] = {corner[0], corner[1], corner[2]};
  }
  path.corner_count = static_cast<std::size_t>(corner_count);
  // A corridor cut off at kMaxPathPolygons does not end on the goal, so it is both partial and
  // truncated. Truncated also covers a full corner list: a last corner 5 m from the target means
  // more were to come, while one within 1 mm means the path just fitted.
  path.partial = !reaches_goal || dtStatusDetail(status, DT_PARTIAL_RESULT);
  path.truncated = dtStatusDetail(status, DT_BUFFER_TOO_SMALL) ||
                   (corner_count == static_cast<int>(NavPath::kMaxCorners) &&
                    engine::distance(path.corners[path.corner_count - 1], target) > 1e-3f);
  return true;
}

std::optional<NavPoint> NavMesh::move_along_surface(const NavPoint& from, engine::Vec3 to,
                                                    int area_mask) const {
  // Most steps of a walk end on the polygon they start on, where Detour's search stops at once with
  // the end point itself: that answer needs no search.
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  // A step that fails these tests, or ends off the polygon, goes on to Detour's search below.
  if (dtStatusSucceed(mesh_->getTileAndPolyByRef(from.polygon, &tile, &poly)) &&
      (poly->flags & area_mask & 0xffff) != 0 &&  // the filter's test, with nothing excluded
      dtVisfinite(&from.position.x) && dtVisfinite(&to.x)) {
    if (over_polygon(*tile, *poly, to)) {
      NavPoint result;
      result.position = to;
      result.polygon = from.polygon;
      result.area = poly->getArea();
      const float level = level_height_of(tile, poly);
      if (!std::isnan(level)) {
        result.position.y = level;  // the height query's test of the point is the one just made
      } else {
        // Preset to the y of `to`, which the result keeps if the height query fails.
        float height = result.position.y;
        if (dtStatusSucceed(query_->getPolyHeight(result.polygon, &result.position.x, &height)))
          result.position.y = height;
      }
      return result;
    }
  }
  const dtQueryFilter filter = filter_for(area_mask);
  NavPoint result;
  int visited_count = 0;
  if (dtStatusFailed(query_->moveAlongSurface(from.polygon, &from.position.x, &to.x, &filter,
                                              &result.position.x, visited_.data(), &visited_count,
                                              static_cast<int>(visited_.size()))) ||
      visited_count == 0) {
    return std::nullopt;
  }
  // Detour lists the visited polygons in order from the start, so the last entry is taken as the
  // one under the result.
  result.polygon = visited_[static_cast<std::size_t>(visited_count - 1)];
  // moveAlongSurface does not project its result onto the detailed surface, so the height is
  // looked up separately; if that fails, Detour's own y stays.
  float height = result.position.y;
  if (surface_height(result.polygon, result.position, height)) result.position.y = height;
  result.area = area_of(*mesh_, result.polygon);
  return result;
}

int NavMesh::polygon_count() const {
  const dtNavMesh& mesh = *mesh_;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // A tile slot that holds no tile has a null header.
    if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
  }
  return count;
}

}  // namespace hm::navigation
