/*
 * Splits each hazard's flat offset from the feet into a part along the walk and a part across it,
 * then bends the walk round the blocking hazard with the smallest part along.
 */
#include "bot/hazard_steering.h"

#include <cmath>

namespace hm::bot {

engine::Vec3 step_round_hazards(const engine::Vec3 feet, const engine::Vec3 point,
                                const std::span<const SeenHazard> hazards) {
  const engine::Vec3 to{point.x - feet.x, 0.0f, point.z - feet.z};
  const float length = to.length();
  if (length < 1e-3f) return point;
  const engine::Vec3 ahead = to / length;
  const engine::Vec3 side{ahead.z, 0.0f, -ahead.x};
  const SeenHazard* nearest = nullptr;
  float nearest_along = 0.0f;
  float nearest_offset = 0.0f;
  for (const SeenHazard& hazard : hazards) {
    const engine::Vec3 rel{hazard.position.x - feet.x, 0.0f, hazard.position.z - feet.z};
    const float along = engine::dot(rel, ahead);
    const float offset = engine::dot(rel, side);
    const float clearance = hazard.radius + kHazardClearance;
    // With radius 1 the clearance is 2.5, so a hazard 2 to the side blocks and one 2.5 to the side
    // does not.
    if (along < 0.0f || along > length + clearance || std::fabs(offset) >= clearance) continue;
    if (nearest == nullptr || along < nearest_along) {
      nearest = &hazard;
      nearest_along = along;
      nearest_offset = offset;
    }
  }
  if (nearest == nullptr) return point;
  const float clearance = nearest->radius + kHazardClearance;
  const float away = nearest_offset > 0.0f ? -1.0f : 1.0f;
  // For that radius the spot lies 3 aside, just outside the clearance, and 2.5 past the hazard.
  return nearest->position + side * (away * clearance * 1.2f) + ahead * clearance;
}

}  // namespace hm::bot
