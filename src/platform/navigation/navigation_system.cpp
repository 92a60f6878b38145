/*
 * Keeps the registered meshes in reusable slots and answers nearest-point queries by asking each
 * occupied slot's mesh in turn. An id pairs a slot's index with its generation, and remove()
 * raises the generation, so an old id finds nothing even after add() has put another mesh in that
 * slot.
 */
#include "platform/navigation/navigation_system.h"

#include <cmath>

#include "platform/engine/world.h"
#include "platform/navigation/nav_mesh.h"

namespace hm::navigation {

NavigationSystem& NavigationSystem::current() {
  engine::World& world = engine::World::current();
  if (NavigationSystem* system = world.find_system<NavigationSystem>()) return *system;
  return world.add_system<NavigationSystem>();
}

NavMeshId NavigationSystem::add(const NavMesh& mesh) {
  std::size_t index = 0;
  while (index < slots_.size() && slots_[index].mesh != nullptr) ++index;
  if (index == slots_.size()) slots_.emplace_back();
  slots_[index].mesh = &mesh;
  ++live_count_;
  return {static_cast<std::uint32_t>(index), slots_[index].generation};
}

float NavigationSystem::stagger_phase() {
  // The bits of the count mirrored behind the binary point: each new value halves the widest gap.
  std::uint32_t n = staggered_++;
  // For example, count 6 is binary 110: its lowest bit adds nothing, the next adds 1/4 and the
  // last 1/8, giving 0.375.
  float phase = 0.0f;
  for (float bit = 0.5f; n != 0; n >>= 1, bit *= 0.5f) {
    if ((n & 1u) != 0) phase += bit;
  }
  return phase;
}

void NavigationSystem::remove(NavMeshId id) {
  // A null or outdated id ends here, so removing twice neither frees another mesh's slot nor
  // lowers the count again.
  if (find(id) == nullptr) return;
  Slot& slot = slots_[id.index];
  slot.mesh = nullptr;
  ++slot.generation;
  --live_count_;
}

const NavMesh* NavigationSystem::find(NavMeshId id) const {
  if (id.is_null() || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.generation == id.generation ? slot.mesh : nullptr;
}

std::optional<NavMeshHit> NavigationSystem::sample_position(engine::Vec3 point, float max_distance,
                                                            int area_mask) const {
  if (!std::isfinite(max_distance) || max_distance <= 0.0f) return std::nullopt;
  const std::optional<NavPlacement> placement =
      nearest(point, {max_distance, max_distance, max_distance}, area_mask);
  if (!placement) return std::nullopt;
  const float distance = engine::distance(point, placement->point.position);
  // The search box reaches beyond the radius at its corners: with a limit of 2 m, a point 1.5 m
  // off on each axis is inside the box but about 2.6 m away.
  if (distance > max_distance) return std::nullopt;
  return NavMeshHit{placement->point.position, distance, placement->point.area};
}

std::optional<NavPlacement> NavigationSystem::nearest(engine::Vec3 point, engine::Vec3 half_extents,
                                                      int area_mask) const {
  std::optional<NavPlacement> best;
  float best_distance = 0.0f;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.mesh == nullptr) continue;
    const std::optional<NavPoint> found = slot.mesh->nearest(point, half_extents, area_mask);
    if (!found) continue;
    const float distance = engine::distance(point, found->position);
    // On a tie the mesh in the lower slot wins.
    if (!best || distance < best_distance) {
      best = NavPlacement{{static_cast<std::uint32_t>(i), slot.generation}, *found};
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace hm::navigation
