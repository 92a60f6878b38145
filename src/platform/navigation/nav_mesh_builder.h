#pragma once
// Builds a navigation mesh from triangles with Recast, as a row of stages: height field, filtered
// spans, compact height field, eroded walkable area, regions, contours, polygon mesh, detail mesh,
// Detour tile. The level's mesh is one tile.

#include <memory>
#include <string>

#include "platform/navigation/nav_build_settings.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"

namespace hm::navigation {

struct NavMeshBuildResult {
  std::unique_ptr<NavMesh> mesh;  // null when the build failed
  std::string error;              // why it failed; empty on success
  float cell_size = 0.0f;         // the horizontal voxel edge used, metres (see kMaxBuildCells)
};

// The most voxel columns one build rasterizes. A build costs about half a microsecond per column on
// a desktop, so this keeps a level-start build near 70 ms; a larger footprint gets a coarser cell size.
inline constexpr int kMaxBuildCells = 160'000;

NavMeshBuildResult build_nav_mesh(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace hm::navigation
