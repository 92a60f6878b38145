/*
 * Ties the string names of the two navigation components, their fields and their operations to C++
 * members, so that the registry can reach them by name. The strings are independent of the member
 * names: renaming a member leaves them unchanged.
 */
#include "platform/navigation/navigation_types.h"

#include "platform/engine/registry.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"

namespace hm::navigation {

void register_navigation_types(engine::Registry& registry) {
  // The fields are bound straight to the members, so writing one does not touch a mesh already
  // built. Rebuild makes the new values count.
  registry.component<NavMeshSurface>("NavMeshSurface")
      .field("boxes", &NavMeshSurface::boxes)
      .field("cellSize", &NavMeshSurface::cell_size)
      .field("cellHeight", &NavMeshSurface::cell_height)
      .field("agentRadius", &NavMeshSurface::agent_radius)
      .field("agentHeight", &NavMeshSurface::agent_height)
      .field("agentMaxClimb", &NavMeshSurface::agent_max_climb)
      .field("agentMaxSlope", &NavMeshSurface::agent_max_slope)
      .operation("Rebuild", &NavMeshSurface::rebuild);

  registry.component<NavMeshAgent>("NavMeshAgent")
      .field("speed", &NavMeshAgent::speed)
      .field("angularSpeed", &NavMeshAgent::angular_speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("stoppingDistance", &NavMeshAgent::stopping_distance)
      .field("autoBraking", &NavMeshAgent::auto_braking)
      .field("areaMask", &NavMeshAgent::area_mask)
      .operation("SetIsStopped", &NavMeshAgent::set_is_stopped)
      .operation("ResetPath", &NavMeshAgent::reset_path);
}

}  // namespace hm::navigation
