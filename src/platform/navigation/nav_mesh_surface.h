#pragma once
// The walkable geometry of a level as boxes in scene data. When enabled, the surface builds its
// navigation mesh (once; it is kept while the surface is disabled) from the boxes placed by its
// object's transform at that moment, and registers it with the world's NavigationSystem. The mesh does
// not follow the object if it moves later.

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/navigation/nav_build_settings.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_box.h"
#include "platform/navigation/navigation_system.h"

namespace hm::navigation {

class NavMeshSurface : public engine::Component {
 public:
  std::vector<NavMeshBox> boxes;                   // floors, ramps' steps and obstacles, local to this object
  float cell_size = NavBuildSettings{}.cell_size;  // metres
  float cell_height = NavBuildSettings{}.cell_height;          // metres
  float agent_radius = NavBuildSettings{}.agent_radius;        // metres
  float agent_height = NavBuildSettings{}.agent_height;        // metres
  float agent_max_climb = NavBuildSettings{}.agent_max_climb;  // metres
  float agent_max_slope = NavBuildSettings{}.agent_max_slope;  // degrees

  void on_enable() override;
  void on_disable() override;

  // Builds the mesh again from the current boxes and transform (after a level editor moved things).
  // False, with an error line, when nothing walkable could be built; the old mesh is then dropped.
  bool rebuild();

  // Builds ahead the meshes of the surfaces in `level_template` as a copy of it cloned at the origin
  // with no turn will place them (the way a chapter places its levels), into the world's
  // NavigationSystem. Such a copy's surfaces then take their mesh from there instead of building it
  // in the frame the copy is made. Costs the builds now: call it while a chapter loads.
  static void bake_ahead(const engine::GameObject& level_template);

  const NavMesh* mesh() const { return mesh_.get(); }
  NavMeshId mesh_id() const { return id_; }

 private:
  NavBuildSettings settings() const {
    return {cell_size, cell_height, agent_radius, agent_height, agent_max_climb, agent_max_slope};
  }
  bool build();
  void register_mesh();
  void unregister_mesh();

  std::unique_ptr<NavMesh> mesh_;
  NavMeshId id_;
  bool build_failed_ = false;  // do not retry a failed build on every enable
};

}  // namespace hm::navigation
