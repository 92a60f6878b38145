/*
 * Places a surface's boxes in the world as triangles, gets a mesh for them and keeps it registered
 * while the component is enabled. build() first asks the world's bake cache and builds on the spot
 * when that has no mesh. bake_ahead() fills the cache through the same geometry_of(), with
 * placements worked out from the template instead of read from a live copy.
 */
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

// The level's boxes as triangles, each corner placed by `to_world`.
template <class ToWorld>
NavGeometry geometry_of(const std::vector<NavMeshBox>& boxes, const ToWorld& to_world) {
  NavGeometry geometry;
  for (const NavMeshBox& box : boxes) {
    const engine::Vec3 half = box.size * 0.5f;
    engine::Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of i choose the sign on x, y and z: corner 5 is +x, -y, +z. The builder
      // takes corners 1, 2 and 4 minus corner 0 as the box's edges, so this order must stay.
      const engine::Vec3 offset{(i & 1) != 0 ? half.x : -half.x, (i & 2) != 0 ? half.y : -half.y,
                                (i & 4) != 0 ? half.z : -half.z};
      corners[i] = to_world(box.center + offset);
    }
    // Shifted by one so that 0 can mean unwalkable: area 0 is passed as 1, area 15 as 16. The
    // builder subtracts the one again.
    geometry.add_box(corners, box.obstacle ? 0 : static_cast<std::uint8_t>(box.area + 1));
  }
  return geometry;
}

// A world placement worked out with the Transform's own arithmetic, so that corners placed through it
// equal, bit for bit, those the copied surface's transform gives.
struct Placement {
  engine::Vec3 position;
  engine::Quat rotation;
  engine::Vec3 scale = engine::Vec3::one();

  engine::Vec3 point(const engine::Vec3 local) const {
    return position + rotation * engine::scale(scale, local);
  }
};

// Where `object` stands in a copy of `root` cloned at the origin with no turn.
Placement placement_in_copy(const engine::GameObject& object, const engine::GameObject& root) {
  const engine::Transform& t = object.transform();
  const engine::GameObject* parent = t.parent().get();
  // The root's own position and rotation are left out, but its scale still applies to everything
  // below it.
  if (&object == &root || parent == nullptr) {
    return {engine::Vec3{}, engine::Quat::identity().normalized(), t.local_scale()};
  }
  const Placement up = placement_in_copy(*parent, root);
  return {up.point(t.local_position()), (up.rotation * t.local_rotation()).normalized(),
          engine::scale(up.scale, t.local_scale())};
}

}  // namespace

void NavMeshSurface::bake_ahead(const engine::GameObject& level_template) {
  NavBakeCache& cache = NavigationSystem::current().bakes();
  for (const NavMeshSurface* surface : level_template.get_components_in_children<NavMeshSurface>(true)) {
    const Placement placement = placement_in_copy(surface->game_object(), level_template);
    cache.bake(geometry_of(surface->boxes, [&](const engine::Vec3 point) { return placement.point(point); }),
               surface->settings());
  }
}

void NavMeshSurface::on_enable() {
  // A mesh kept from an earlier enable is only registered again.
  if (!mesh_ && !build_failed_) build();
  register_mesh();
}

void NavMeshSurface::on_disable() {
  unregister_mesh();
}

bool NavMeshSurface::rebuild() {
  // Read before unregister_mesh() clears the id, so rebuilding a disabled surface does not
  // register it. The mesh is unregistered before it is freed because the system holds a bare
  // pointer to it.
  const bool registered = !id_.is_null();
  unregister_mesh();
  mesh_.reset();
  const bool built = build();
  if (registered) register_mesh();
  return built;
}

bool NavMeshSurface::build() {
  const engine::Transform& placement = transform();
  const NavGeometry geometry =
      geometry_of(boxes, [&](const engine::Vec3 point) { return placement.transform_point(point); });
  NavMeshBuildResult result = NavigationSystem::current().bakes().take(geometry, settings());
  if (!result.mesh) result = build_nav_mesh(geometry, settings());
  build_failed_ = !result.mesh;
  if (build_failed_) {
    engine::Log::error("NavMeshSurface on \"" + game_object().name() +
                       "\": no navigation mesh: " + result.error);
    return false;
  }
  // The builder coarsens cells on large footprints: 200 m by 200 m gives sqrt(40000 / 160000) *
  // 1.01 = 0.505 m.
  if (result.cell_size > cell_size) {
    engine::Log::warning("NavMeshSurface on \"" + game_object().name() + "\": the level is too large for " +
                         metres(cell_size) + " cells within one frame; built with " +
                         metres(result.cell_size) + " cells");
  }
  mesh_ = std::move(result.mesh);
  return true;
}

void NavMeshSurface::register_mesh() {
  // A second registration would overwrite the id needed to remove the first.
  if (!mesh_ || !id_.is_null()) return;
  id_ = NavigationSystem::current().add(*mesh_);
}

void NavMeshSurface::unregister_mesh() {
  if (id_.is_null()) return;
  NavigationSystem::current().remove(id_);
  id_ = {};
}

}  // namespace hm::navigation
