/*
 * Keeps built navigation meshes in a flat list and hands out copies; bake and take look up through
 * the same exact comparison, so an entry serves only input equal to what it was built from.
 */
#include "platform/navigation/nav_bake_cache.h"

namespace hm::navigation {

const NavBakeCache::Baked* NavBakeCache::find(const NavGeometry& geometry,
                                              const NavBuildSettings& settings) const {
  for (const Baked& baked : baked_) {
    if (baked.settings == settings && baked.geometry == geometry) return &baked;
  }
  return nullptr;
}

void NavBakeCache::bake(const NavGeometry& geometry, const NavBuildSettings& settings) {
  if (find(geometry, settings) != nullptr) return;
  NavMeshBuildResult result = build_nav_mesh(geometry, settings);
  // Nothing marks the failure, so another bake of the same input runs the build again.
  if (!result.mesh) return;
  baked_.push_back({geometry, settings, std::move(result.mesh), result.cell_size});
}

NavMeshBuildResult NavBakeCache::take(const NavGeometry& geometry, const NavBuildSettings& settings) {
  const Baked* baked = find(geometry, settings);
  if (baked == nullptr) return {};
  ++taken_;
  NavMeshBuildResult result;
  result.mesh = baked->mesh->copy();
  result.cell_size = baked->cell_size;
  return result;
}

}  // namespace hm::navigation
