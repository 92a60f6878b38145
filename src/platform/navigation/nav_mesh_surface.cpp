#include "platform/navigation/nav_mesh_surface.h"

#include <cstdio>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_builder.h"

namespace hm::navigation {

namespace {

std::string metres(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(value));
  return text;
}

}  // namespace

void NavMeshSurface::on_enable() {
  if (!mesh_ && !build_failed_) build();
  register_mesh();
}

void NavMeshSurface::on_disable() {
  unregister_mesh();
}

bool NavMeshSurface::rebuild() {
  const bool registered = !id_.is_null();
  unregister_mesh();
  mesh_.reset();
  const bool built = build();
  if (registered) register_mesh();
  return built;
}

bool NavMeshSurface::build() {
  const engine::Transform& placement = transform();
  NavGeometry geometry;
  for (const NavMeshBox& box : boxes) {
    const engine::Vec3 half = box.size * 0.5f;
    engine::Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
      const engine::Vec3 offset{(i & 1) != 0 ? half.x : -half.x, (i & 2) != 0 ? half.y : -half.y,
                                (i & 4) != 0 ? half.z : -half.z};
      corners[i] = placement.transform_point(box.center + offset);
    }
    geometry.add_box(corners, box.obstacle ? 0 : static_cast<std::uint8_t>(box.area + 1));
  }
  NavMeshBuildResult result = build_nav_mesh(
      geometry, {cell_size, cell_height, agent_radius, agent_height, agent_max_climb, agent_max_slope});
  build_failed_ = !result.mesh;
  if (build_failed_) {
    engine::Log::error("NavMeshSurface on \"" + game_object().name() +
                       "\": no navigation mesh: " + result.error);
    return false;
  }
  if (result.cell_size > cell_size) {
    engine::Log::warning("NavMeshSurface on \"" + game_object().name() + "\": the level is too large for " +
                         metres(cell_size) + " cells within one frame; built with " +
                         metres(result.cell_size) + " cells");
  }
  mesh_ = std::move(result.mesh);
  return true;
}

void NavMeshSurface::register_mesh() {
  if (!mesh_ || !id_.is_null()) return;
  id_ = NavigationSystem::of(world()).add(*mesh_);
}

void NavMeshSurface::unregister_mesh() {
  if (id_.is_null()) return;
  if (NavigationSystem* system = world().find_system<NavigationSystem>()) system->remove(id_);
  id_ = {};
}

}  // namespace hm::navigation
