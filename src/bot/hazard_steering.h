#pragma once
// The navigation mesh runs over mines and explosive drums; a player steps round what they see lying in
// the way. This turns a walk towards a point aside of the nearest such thing ahead.

#include <span>

#include "bot/world_view.h"
#include "platform/engine/math.h"

namespace hm::bot {

inline constexpr float kHazardClearance = 1.5f;  // metres kept between a hazard's area and the bot's middle

// Where to walk from `feet` on the way to `point`: `point` itself when the line there passes every
// hazard by its area plus the clearance; else a spot beside the nearest hazard ahead, on the side the
// bot already keeps, a little past it. Heights are ignored.
engine::Vec3 step_round_hazards(engine::Vec3 feet, engine::Vec3 point, std::span<const SeenHazard> hazards);

}  // namespace hm::bot
