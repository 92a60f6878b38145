#pragma once
// Queries against the current world's physics: rays, overlaps, and pairs that ignore each other.
// Each works on the placements of the last physics step plus the transforms as they stood at the
// first query of the frame: the world is synchronised once per frame before the first query (and
// whenever colliders join or leave), not before every one, so that a frame of many rays stays cheap.
// A character controller's move() updates its capsule at once. Queries see Collider components only,
// not character controller capsules. Without a PhysicsSystem every query finds nothing.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/raycast_hit.h"

namespace hm::physics {

class Collider;

using LayerMask = std::uint32_t;  // bit n set: layer n takes part
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask layer_bit(const int layer) {
  return LayerMask{1} << layer;
}

enum class TriggerQuery : std::uint8_t { ignore, collide };

class Physics {
 public:
  // The nearest collider along the ray within `max_distance` (units); `direction` need not be unit
  // length. A collider the ray starts inside is passed through.
  static bool raycast(engine::Vec3 origin, engine::Vec3 direction, RaycastHit& hit,
                      float max_distance = std::numeric_limits<float>::infinity(),
                      LayerMask mask = kAllLayers, TriggerQuery triggers = TriggerQuery::ignore);
  // Every collider (triggers included) touching the sphere, into `out` (cleared first; keeps its storage).
  static void overlap_sphere(engine::Vec3 center, float radius, std::vector<Collider*>& out,
                             LayerMask mask = kAllLayers);
  // From now on `a` and `b` neither collide nor report contacts with each other (until re-enabled).
  static void ignore_collision(Collider& a, Collider& b, bool ignore = true);

  static engine::Vec3 gravity();
  static void set_gravity(engine::Vec3 gravity);
};

}  // namespace hm::physics
