#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "navigation/navigation_fixture.h"
#include "platform/engine/log.h"

namespace hm::navigation {
namespace {

using engine::Vec3;

using AgentTest = NavigationLevel;

TEST_F(AgentTest, WalksAroundAWallToItsDestinationWithoutCrossingIt) {
  build_level(true);
  NavMeshAgent& agent = spawn_agent({0.0f, 0.0f, -5.0f});
  ASSERT_TRUE(agent.is_on_nav_mesh());
  ASSERT_TRUE(agent.set_destination({0.0f, 0.0f, 5.0f}));
  // The straight line is 10 m; round the wall's end it is at least 2 * sqrt(6.5^2 + 5^2).
  EXPECT_GT(agent.remaining_distance(), 16.0f);

  float widest = 0.0f;
  for (int frame = 0; frame < 60 * 15; ++frame) {
    world.step(kFrame);
    const Vec3 at = agent.transform().position();
    widest = std::max(widest, std::fabs(at.x));
    if (std::fabs(at.z) < 0.5f) {
      ASSERT_GT(std::fabs(at.x), kWallHalfWidth) << "walked through the wall";
    }
  }
  const Vec3 end = agent.transform().position();
  EXPECT_NEAR(end.x, 0.0f, 0.05f);
  EXPECT_NEAR(end.z, 5.0f, 0.05f);
  EXPECT_NEAR(end.y, 0.0f, 0.25f);
  EXPECT_GT(widest, kWallHalfWidth);
  EXPECT_NEAR(agent.remaining_distance(), 0.0f, 0.05f);
  EXPECT_EQ(agent.velocity(), Vec3{});
}

TEST_F(AgentTest, TwoRunsOfTheSameWalkEndInTheSamePlace) {
  build_level(true);
  std::vector<Vec3> ends;
  for (int run_index = 0; run_index < 2; ++run_index) {
    NavMeshAgent& agent = spawn_agent({-3.0f, 0.0f, -7.0f});
    agent.set_destination({4.0f, 0.0f, 6.0f});
    run(2.5f);
    ends.push_back(agent.transform().position());
    world.destroy_now(agent.game_object());
  }
  EXPECT_EQ(ends[0], ends[1]);
}

TEST_F(AgentTest, HaltsAtTheStoppingDistanceAndStaysThere) {
  build_level(false);
  NavMeshAgent& agent = spawn_agent({0.0f, 0.0f, -6.0f});
  agent.stopping_distance = 2.0f;
  ASSERT_TRUE(agent.set_destination({0.0f, 0.0f, 6.0f}));
  run(8.0f);
  EXPECT_NEAR(agent.transform().position().z, 4.0f, 0.05f);
  EXPECT_NEAR(agent.remaining_distance(), 2.0f, 0.05f);
  run(2.0f);
  EXPECT_NEAR(agent.transform().position().z, 4.0f, 0.05f);
}

TEST_F(AgentTest, TheStopFlagHoldsTheAgentAndReleasingItResumesThePath) {
  build_level(false);
  NavMeshAgent& agent = spawn_agent({0.0f, 0.0f, -6.0f});
  ASSERT_TRUE(agent.set_destination({0.0f, 0.0f, 6.0f}));
  run(1.0f);
  const Vec3 held_at = agent.transform().position();
  EXPECT_GT(held_at.z, -6.0f);

  agent.set_is_stopped(true);
  run(2.0f);
  EXPECT_EQ(agent.transform().position(), held_at);
  EXPECT_EQ(agent.velocity(), Vec3{});
  EXPECT_TRUE(agent.has_path());

  agent.set_is_stopped(false);
  run(6.0f);
  EXPECT_NEAR(agent.transform().position().z, 6.0f, 0.05f);
}

TEST_F(AgentTest, AnAgentOffTheMeshIsInactiveAndRefusesDestinationsWithOneWarning) {
  build_level(false);
  NavMeshAgent& agent = spawn_agent({50.0f, 0.0f, 50.0f});
  EXPECT_FALSE(agent.is_on_nav_mesh());
  engine::Log::clear_capture();
  EXPECT_FALSE(agent.set_destination({0.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(agent.set_destination({0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(engine::Log::captured().size(), 1u);
  run(0.5f);
  EXPECT_EQ(agent.transform().position(), (Vec3{50.0f, 0.0f, 50.0f}));

  EXPECT_TRUE(agent.warp({1.0f, 3.0f, 1.0f}));
  EXPECT_TRUE(agent.is_on_nav_mesh());
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.25f);
}

TEST_F(AgentTest, LosingTheMeshUnderfootLeavesTheAgentInactiveUntilAMeshReturns) {
  NavMeshSurface& surface = build_level(false);
  NavMeshAgent& agent = spawn_agent({0.0f, 0.0f, -6.0f});
  ASSERT_TRUE(agent.set_destination({0.0f, 0.0f, 6.0f}));
  run(0.5f);
  surface.set_enabled(false);
  run(0.5f);
  EXPECT_FALSE(agent.is_on_nav_mesh());
  const Vec3 held_at = agent.transform().position();
  run(0.5f);
  EXPECT_EQ(agent.transform().position(), held_at);

  surface.set_enabled(true);
  run(6.0f);
  EXPECT_TRUE(agent.is_on_nav_mesh());
  EXPECT_NEAR(agent.transform().position().z, 6.0f, 0.05f);
}

}  // namespace
}  // namespace hm::navigation
