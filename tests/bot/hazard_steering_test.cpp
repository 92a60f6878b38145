#include "bot/hazard_steering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hm::bot {
namespace {

using engine::Vec3;

// The closest the straight walk from `from` to `to` comes to `centre`, on the ground.
float closest_pass(const Vec3 from, const Vec3 to, const Vec3 centre) {
  const Vec3 d{to.x - from.x, 0.0f, to.z - from.z};
  const Vec3 r{centre.x - from.x, 0.0f, centre.z - from.z};
  const float t = std::fmax(0.0f, std::fmin(1.0f, engine::dot(r, d) / engine::dot(d, d)));
  return (Vec3{from.x + d.x * t, 0.0f, from.z + d.z * t} - Vec3{centre.x, 0.0f, centre.z}).length();
}

TEST(HazardSteering, AMineOnTheWayIsWalkedRoundOnTheSideAlreadyKept) {
  const Vec3 feet{0.0f, 0.0f, 0.0f};
  const Vec3 corner{0.0f, 0.0f, 20.0f};
  struct Case {
    const char* what;
    Vec3 mine;
    bool turns;
  } const cases[] = {
      {"straight ahead", {0.0f, 0.05f, 8.0f}, true},
      {"a little to the left of the line", {-0.6f, 0.05f, 8.0f}, true},
      {"just past the corner", {0.0f, 0.05f, 21.0f}, true},
      {"wide of the line", {4.0f, 0.05f, 8.0f}, false},
      {"behind", {0.0f, 0.05f, -3.0f}, false},
      {"far past the corner", {0.0f, 0.05f, 30.0f}, false},
  };
  for (const Case& c : cases) {
    const std::vector<SeenHazard> hazards{{c.mine, 0.8f}};
    const Vec3 step = step_round_hazards(feet, corner, hazards);
    if (!c.turns) {
      EXPECT_EQ(step.x, corner.x) << c.what;
      EXPECT_EQ(step.z, corner.z) << c.what;
      continue;
    }
    // The walk to the spot keeps out of the area that sets the mine off, with the bot's own width.
    EXPECT_GT(closest_pass(feet, step, c.mine), 0.8f + 0.5f) << c.what;
    EXPECT_GT(step.z, c.mine.z) << c.what;                       // past it, not back
    if (c.mine.x < 0.0f) {
      EXPECT_GT(step.x, c.mine.x) << c.what;  // right of a mine left of the line
    }
  }
}

TEST(HazardSteering, TheNearestOfTwoHazardsAheadIsRoundedFirst) {
  const std::vector<SeenHazard> hazards{{{0.0f, 0.0f, 12.0f}, 1.0f}, {{0.0f, 0.0f, 5.0f}, 1.0f}};
  const Vec3 step = step_round_hazards({}, {0.0f, 0.0f, 20.0f}, hazards);
  EXPECT_LT(step.z, 12.0f);
  EXPECT_GT(closest_pass({}, step, hazards[1].position), 1.0f + 0.5f);
}

}  // namespace
}  // namespace hm::bot
