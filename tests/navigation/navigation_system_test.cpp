#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "navigation/navigation_fixture.h"
#include "platform/engine/log.h"

namespace hm::navigation {
namespace {

using engine::Vec3;

using SamplingTest = NavigationLevel;

struct SampleCase {
  const char* what;
  Vec3 point;
  float max_distance;  // metres
  int area_mask;
  bool finds;
};

TEST_F(SamplingTest, FindsTheMeshWithinTheDistanceAndNothingBeyondIt) {
  build_level(false);
  const SampleCase cases[] = {
      {"above the floor, in reach", {2.0f, 1.0f, 3.0f}, 2.0f, kAllAreas, true},
      {"above the floor, out of reach", {2.0f, 1.0f, 3.0f}, 0.5f, kAllAreas, false},
      {"beside the level, in reach", {14.0f, 0.0f, 0.0f}, 6.0f, kAllAreas, true},
      {"beside the level, out of reach", {14.0f, 0.0f, 0.0f}, 3.0f, kAllAreas, false},
      {"an area mask without the floor's area", {2.0f, 1.0f, 3.0f}, 2.0f, 1 << 3, false},
      {"a zero distance", {2.0f, 0.0f, 3.0f}, 0.0f, kAllAreas, false},
      {"a distance that is not a number",
       {2.0f, 0.0f, 3.0f},
       std::numeric_limits<float>::quiet_NaN(),
       kAllAreas,
       false},
  };
  for (const SampleCase& c : cases) {
    const std::optional<NavMeshHit> hit = system.sample_position(c.point, c.max_distance, c.area_mask);
    EXPECT_EQ(hit.has_value(), c.finds) << c.what;
    if (hit) {
      EXPECT_LE(hit->distance, c.max_distance) << c.what;
      EXPECT_NEAR(hit->distance, engine::distance(c.point, hit->position), 1e-4f) << c.what;
      EXPECT_NEAR(hit->position.y, 0.0f, 0.25f) << c.what;
      EXPECT_EQ(hit->area, kDefaultArea) << c.what;
    }
  }
}

TEST_F(SamplingTest, TheMeshPlacedByTheSurfaceTransformAndKeptOutOfObstacles) {
  world.begin_batch();
  engine::GameObject& level = world.create_object("Level");
  level.transform().set_position({100.0f, 5.0f, 0.0f});
  auto& surface = level.add_component<NavMeshSurface>();
  surface.boxes.push_back({{0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, 2, false});
  surface.boxes.push_back({{0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f}, kDefaultArea, true});
  world.end_batch();

  const std::optional<NavMeshHit> floor = system.sample_position({103.5f, 6.0f, 3.5f}, 1.5f, 1 << 2);
  ASSERT_TRUE(floor.has_value());
  EXPECT_NEAR(floor->position.y, 5.0f, 0.25f);
  EXPECT_EQ(floor->area, 2);
  // Inside the obstacle's footprint the nearest walkable point is beyond its edge plus the agent radius.
  const std::optional<NavMeshHit> beside = system.sample_position({100.0f, 5.0f, 0.0f}, 5.0f, kAllAreas);
  ASSERT_TRUE(beside.has_value());
  EXPECT_GE(beside->distance, 2.0f + surface.agent_radius - 0.35f);
}

TEST_F(SamplingTest, BadGeometryLogsAnErrorAndLeavesNoMesh) {
  struct BadLevel {
    const char* what;
    std::vector<NavMeshBox> boxes;
    float cell_size;
  };
  const BadLevel levels[] = {
      {"no boxes", {}, 0.3f},
      {"only obstacles", {{{0, 0, 0}, {10, 1, 10}, 0, true}}, 0.3f},
      {"a floor too small for the agent", {{{0, 0, 0}, {0.5f, 1, 0.5f}, 0, false}}, 0.3f},
      {"a zero cell size", {{{0, 0, 0}, {10, 1, 10}, 0, false}}, 0.0f},
  };
  for (const BadLevel& bad : levels) {
    engine::Log::clear_capture();
    world.begin_batch();
    engine::GameObject& level = world.create_object("Broken");
    auto& surface = level.add_component<NavMeshSurface>();
    surface.boxes = bad.boxes;
    surface.cell_size = bad.cell_size;
    world.end_batch();
    EXPECT_EQ(surface.mesh(), nullptr) << bad.what;
    EXPECT_EQ(system.mesh_count(), 0u) << bad.what;
    ASSERT_EQ(engine::Log::captured().size(), 1u) << bad.what;
    EXPECT_EQ(engine::Log::captured()[0].level, engine::LogLevel::error) << bad.what;
    EXPECT_FALSE(system.sample_position({0, 0, 0}, 10.0f).has_value()) << bad.what;
    world.destroy_now(level);
  }
}

TEST_F(SamplingTest, ALevelTooLargeForOneFrameIsBuiltWithCoarserCellsAndAWarning) {
  engine::Log::clear_capture();
  world.begin_batch();
  auto& surface = world.create_object("Wide").add_component<NavMeshSurface>();
  surface.boxes.push_back({{0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f}, kDefaultArea, false});
  world.end_batch();
  ASSERT_NE(surface.mesh(), nullptr);
  ASSERT_EQ(engine::Log::captured().size(), 1u);
  EXPECT_EQ(engine::Log::captured()[0].level, engine::LogLevel::warning);
  EXPECT_TRUE(system.sample_position({150.0f, 0.5f, -150.0f}, 1.0f).has_value());
}

}  // namespace
}  // namespace hm::navigation
