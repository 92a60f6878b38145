#include "platform/navigation/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/navigation/nav_area.h"

namespace hm::navigation {

namespace {

// Owners for Recast's intermediate products, freed with the matching Recast call.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

NavMeshBuildResult failure(std::string why) {
  return {nullptr, std::move(why), 0.0f};
}

bool settings_valid(const NavBuildSettings& s) {
  for (const float v : {s.cell_size, s.cell_height, s.agent_height}) {
    if (!std::isfinite(v) || v <= 0.0f) return false;
  }
  for (const float v : {s.agent_radius, s.agent_max_climb}) {
    if (!std::isfinite(v) || v < 0.0f) return false;
  }
  return std::isfinite(s.agent_max_slope) && s.agent_max_slope >= 0.0f && s.agent_max_slope < 90.0f;
}

// Walkable faces steeper than the slope limit give nothing to walk on.
std::vector<unsigned char> slope_checked_areas(const NavGeometry& geometry, float max_slope_degrees) {
  const float min_up = std::cos(max_slope_degrees * engine::kDegToRad);
  const std::vector<float>& v = geometry.vertices();
  const std::vector<int>& t = geometry.triangles();
  std::vector<unsigned char> areas(geometry.areas().begin(), geometry.areas().end());
  for (std::size_t i = 0; i < areas.size(); ++i) {
    if (areas[i] == 0) continue;
    auto vertex = [&](int corner) {
      const std::size_t at = static_cast<std::size_t>(t[i * 3 + static_cast<std::size_t>(corner)]) * 3;
      return engine::Vec3{v[at], v[at + 1], v[at + 2]};
    };
    const engine::Vec3 normal = engine::cross(vertex(1) - vertex(0), vertex(2) - vertex(0)).normalized();
    if (normal.y < min_up) areas[i] = 0;
  }
  return areas;
}

// The heights (world y) of the vertical line through (x, z) that lie inside a box with corner `origin`
// and edges `edges`; false when the line misses it. Each edge is a slab 0 <= dot(p - origin, e) <= |e|².
bool vertical_extent(const engine::Vec3 origin, const engine::Vec3 (&edges)[3], const float x, const float z,
                     float& low, float& high) {
  low = -std::numeric_limits<float>::infinity();
  high = std::numeric_limits<float>::infinity();
  for (const engine::Vec3& e : edges) {
    const float length_squared = engine::dot(e, e);
    const float at_zero = (x - origin.x) * e.x + (z - origin.z) * e.z - origin.y * e.y;
    if (std::abs(e.y) < 1e-6f) {
      if (at_zero < 0.0f || at_zero > length_squared) return false;
      continue;
    }
    float a = -at_zero / e.y;
    float b = (length_squared - at_zero) / e.y;
    if (a > b) std::swap(a, b);
    low = std::max(low, a);
    high = std::min(high, b);
  }
  return low < high;
}

// Rasterized faces leave a box hollow: the ground running through a rock, or under a box standing on
// it, stayed walkable inside with the box's top as its ceiling. Each column whose centre lies in a box
// gets one unwalkable span from the box's bottom to just under its top face; it merges with the faces'
// spans, and the top face, within the merge threshold of the filled span's top, keeps its area. A box
// lower than an agent is tall has no room for one inside and is left as it is (the ground slab, the
// raised ground's layers: most of a level's columns).
bool fill_boxes(rcContext& context, const NavGeometry& geometry, rcHeightfield& field,
                const int merge_threshold, const float agent_height) {
  for (int box = 0; box < geometry.box_count(); ++box) {
    const engine::Vec3 origin = geometry.box_corner(box, 0);
    const engine::Vec3 edges[3] = {geometry.box_corner(box, 1) - origin, geometry.box_corner(box, 2) - origin,
                                   geometry.box_corner(box, 4) - origin};
    float min_x = origin.x, max_x = origin.x, min_z = origin.z, max_z = origin.z;
    float min_y = origin.y, max_y = origin.y;
    for (int corner = 1; corner < 8; ++corner) {
      const engine::Vec3 c = geometry.box_corner(box, corner);
      min_x = std::min(min_x, c.x);
      max_x = std::max(max_x, c.x);
      min_y = std::min(min_y, c.y);
      max_y = std::max(max_y, c.y);
      min_z = std::min(min_z, c.z);
      max_z = std::max(max_z, c.z);
    }
    if (max_y - min_y < agent_height) continue;
    const auto cell = [&](const float v, const float base, const int count) {
      return std::clamp(static_cast<int>(std::floor((v - base) / field.cs)), 0, count - 1);
    };
    const int x0 = cell(min_x, field.bmin[0], field.width), x1 = cell(max_x, field.bmin[0], field.width);
    const int z0 = cell(min_z, field.bmin[2], field.height), z1 = cell(max_z, field.bmin[2], field.height);
    for (int iz = z0; iz <= z1; ++iz) {
      for (int ix = x0; ix <= x1; ++ix) {
        float low = 0.0f;
        float high = 0.0f;
        const float x = field.bmin[0] + (static_cast<float>(ix) + 0.5f) * field.cs;
        const float z = field.bmin[2] + (static_cast<float>(iz) + 0.5f) * field.cs;
        if (!vertical_extent(origin, edges, x, z, low, high)) continue;
        const float bottom = std::floor((low - field.bmin[1]) / field.ch);
        const float top = std::floor((high - field.bmin[1]) / field.ch);
        if (top <= 0.0f) continue;
        const auto span_min =
            static_cast<unsigned short>(std::clamp(bottom, 0.0f, float(RC_SPAN_MAX_HEIGHT)));
        const auto span_max = static_cast<unsigned short>(std::min(top, float(RC_SPAN_MAX_HEIGHT)));
        if (span_max <= span_min) continue;  // thinner than a cell: the faces alone cover it
        if (!rcAddSpan(&context, field, ix, iz, span_min, span_max, RC_NULL_AREA, merge_threshold))
          return false;
      }
    }
  }
  return true;
}

}  // namespace

NavMeshBuildResult build_nav_mesh(const NavGeometry& geometry, const NavBuildSettings& settings) {
  if (geometry.empty()) return failure("there is no geometry to build from");
  if (!settings_valid(settings)) return failure("the build settings are out of range");

  rcConfig config{};
  config.cs = settings.cell_size;
  config.ch = settings.cell_height;
  config.walkableSlopeAngle = settings.agent_max_slope;
  config.walkableHeight = static_cast<int>(std::ceil(settings.agent_height / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agent_max_climb / config.ch));
  config.maxSimplificationError = 1.3f;
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = 6;
  config.detailSampleMaxError = config.ch;
  rcCalcBounds(geometry.vertices().data(), geometry.vertex_count(), config.bmin, config.bmax);
  // Headroom above the highest surface, so spans on top get their full height.
  config.bmax[1] += settings.agent_height;
  const float footprint = (config.bmax[0] - config.bmin[0]) * (config.bmax[2] - config.bmin[2]);
  if (!std::isfinite(footprint)) return failure("the geometry is not finite");
  config.cs = std::max(config.cs, std::sqrt(footprint / static_cast<float>(kMaxBuildCells)) * 1.01f);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  config.walkableRadius = static_cast<int>(std::ceil(settings.agent_radius / config.cs));
  config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
  config.detailSampleDist = 6.0f * config.cs;

  rcContext context(false);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                     config.cs, config.ch)) {
    return failure("out of memory for the height field");
  }
  const std::vector<unsigned char> areas = slope_checked_areas(geometry, settings.agent_max_slope);
  if (!rcRasterizeTriangles(&context, geometry.vertices().data(), geometry.vertex_count(),
                            geometry.triangles().data(), areas.data(), geometry.triangle_count(), *solid,
                            config.walkableClimb)) {
    return failure("the triangles could not be rasterized");
  }
  if (!fill_boxes(context, geometry, *solid, config.walkableClimb,
                  static_cast<float>(config.walkableHeight) * config.ch))
    return failure("out of memory for the height field");

  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
    return failure("out of memory for the compact height field");
  }
  solid.reset();
  // Watershed regions, from the distance field: monotone ones built faster, but their long thin strips
  // met at corners only, so the mesh had seams with no link across them (in the town, from one side of
  // main street to the other a path went 30 m round the houses).
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
      !rcBuildDistanceField(&context, *compact) ||
      !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
    return failure("the walkable regions could not be built");
  }

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    return failure("the region contours could not be built");
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polygons(rcAllocPolyMesh());
  if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
    return failure("the polygon mesh could not be built");
  }
  if (polygons->npolys == 0) return failure("no surface is walkable for the agent");
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    return failure("the detail mesh could not be built");
  }

  // Recast area N + 1 is navigation area N; its polygons carry flag bit N for area masks.
  std::vector<unsigned short> flags(static_cast<std::size_t>(polygons->npolys));
  for (int i = 0; i < polygons->npolys; ++i) {
    const int area = polygons->areas[i] - 1;
    polygons->areas[i] = static_cast<unsigned char>(area);
    flags[static_cast<std::size_t>(i)] = static_cast<unsigned short>(1u << area);
  }

  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = flags.data();
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.agent_height;
  params.walkableRadius = settings.agent_radius;
  params.walkableClimb = settings.agent_max_climb;
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    return failure("Detour refused the polygon mesh (too many vertices for one tile?)");
  }
  std::unique_ptr<NavMesh> mesh = NavMesh::from_tile_data(data, size);
  if (!mesh) return failure("Detour could not load the built mesh");
  return {std::move(mesh), {}, config.cs};
}

}  // namespace hm::navigation
