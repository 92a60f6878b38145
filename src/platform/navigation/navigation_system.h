#pragma once
// The navigation meshes of the loaded levels. Surfaces register their built meshes here; sampling and
// agents search all of them. Meshes are reached through ids with a generation, so an agent standing
// on a mesh whose surface went away sees it as gone instead of dangling.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/world_system.h"
#include "platform/navigation/nav_area.h"
#include "platform/navigation/nav_bake_cache.h"
#include "platform/navigation/nav_mesh_hit.h"
#include "platform/navigation/nav_point.h"

namespace hm::engine {
class World;
}

namespace hm::navigation {

class NavMesh;

struct NavMeshId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: none
  bool is_null() const { return generation == 0; }
  bool operator==(const NavMeshId&) const = default;
};

// A point on one of the registered meshes.
struct NavPlacement {
  NavMeshId mesh;
  NavPoint point;
};

class NavigationSystem : public engine::WorldSystem {
 public:
  // The current world's navigation system; added on first use when the executable has not added it.
  static NavigationSystem& current();

  // `mesh` stays owned by the caller and must stay alive until remove().
  NavMeshId add(const NavMesh& mesh);
  void remove(NavMeshId id);
  const NavMesh* find(NavMeshId id) const;  // null once removed
  std::size_t mesh_count() const { return live_count_; }

  // The nearest mesh point within `max_distance` metres of `point` on an area in `area_mask`;
  // nothing when there is none (or the distance is not above 0).
  std::optional<NavMeshHit> sample_position(engine::Vec3 point, float max_distance,
                                            int area_mask = kAllAreas) const;

  // The nearest point over all meshes inside the box of `half_extents` (metres, per axis).
  std::optional<NavPlacement> nearest(engine::Vec3 point, engine::Vec3 half_extents, int area_mask) const;

  // A fraction in [0, 1) for each caller in turn, spread evenly however many are taken (0, 1/2, 1/4,
  // 3/4, 1/8...). Agents that re-plan on a fixed period offset their turns by it, so that a crowd
  // started together spreads its path searches over the frames of the period.
  float stagger_phase();

  // Meshes built ahead for level copies (see NavMeshSurface::bake_ahead).
  NavBakeCache& bakes() { return bakes_; }

 private:
  struct Slot {
    const NavMesh* mesh = nullptr;
    std::uint32_t generation = 1;
  };

  std::vector<Slot> slots_;
  std::size_t live_count_ = 0;
  std::uint32_t staggered_ = 0;
  NavBakeCache bakes_;
};

}  // namespace hm::navigation
