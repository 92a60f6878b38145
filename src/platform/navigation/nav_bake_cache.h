#pragma once
// Navigation meshes built ahead of the moment a level needs them. A level copy's surface asks here
// first: a mesh baked from exactly its geometry with exactly its settings is handed over as a copy,
// so the copy's first frame does not run the build. Anything else (a copy placed elsewhere, boxes
// changed since) finds nothing and is built as before.

#include <memory>
#include <vector>

#include "platform/navigation/nav_build_settings.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_builder.h"

namespace hm::navigation {

class NavBakeCache {
 public:
  // Builds and keeps the mesh of `geometry`, unless it is kept already. A failed build keeps nothing:
  // the level's own build then reports it where it always has.
  void bake(const NavGeometry& geometry, const NavBuildSettings& settings);
  // A copy of the mesh baked from this geometry with these settings (and the cell size it was built
  // with); an empty result when there is none.
  NavMeshBuildResult take(const NavGeometry& geometry, const NavBuildSettings& settings);
  std::size_t size() const { return baked_.size(); }
  std::size_t taken() const { return taken_; }  // how many copies were handed out

 private:
  struct Baked {
    NavGeometry geometry;
    NavBuildSettings settings;
    std::unique_ptr<NavMesh> mesh;
    float cell_size = 0.0f;
  };
  const Baked* find(const NavGeometry& geometry, const NavBuildSettings& settings) const;

  std::vector<Baked> baked_;
  std::size_t taken_ = 0;
};

}  // namespace hm::navigation
