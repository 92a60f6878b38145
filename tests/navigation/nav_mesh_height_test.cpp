#include <gtest/gtest.h>

#include "navigation/navigation_fixture.h"
#include "platform/navigation/nav_mesh.h"

namespace hm::navigation {
namespace {

using NavMeshHeight = NavigationLevel;

// Walking keeps an agent at the surface height: on level floor exactly the floor's height, and up a
// flight of low steps (sloped height detail, heights varying across a polygon) the height the nearest
// point query finds under the same spot of the same polygon.
TEST_F(NavMeshHeight, SurfaceMovesStandOnLevelFloorAndOnSlopedDetail) {
  world.begin_batch();
  auto& surface = world.create_object("Ground").add_component<NavMeshSurface>();
  surface.boxes.push_back({{0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, kDefaultArea, false});
  for (int step = 1; step <= 6; ++step) {
    const float top = 0.12f * static_cast<float>(step);
    surface.boxes.push_back(
        {{1.0f + static_cast<float>(step), top * 0.5f, 0.0f}, {1.0f, top, 6.0f}, kDefaultArea, false});
  }
  world.end_batch();
  world.step(kFrame);
  const auto far_corner = system.nearest({-8.5f, 0.0f, -8.5f}, {1.0f, 2.0f, 1.0f}, kAllAreas);
  ASSERT_TRUE(far_corner.has_value());
  const float floor = far_corner->point.position.y;
  const NavMesh* mesh = system.find(far_corner->mesh);
  ASSERT_NE(mesh, nullptr);

  int level = 0;
  int sloped = 0;
  for (float x = -8.5f; x <= 8.5f; x += 0.37f) {
    for (float z = -3.0f; z <= 3.0f; z += 0.41f) {
      const auto from = mesh->nearest({x, 1.0f, z}, {0.5f, 2.0f, 0.5f}, kAllAreas);
      if (!from) continue;
      // Short steps, aimed above the ground, mostly stay on their polygon; some cross to the next.
      const auto moved =
          mesh->move_along_surface(*from, from->position + engine::Vec3{0.23f, 0.3f, 0.17f}, kAllAreas);
      ASSERT_TRUE(moved.has_value()) << x << ", " << z;
      const auto below = mesh->nearest(moved->position, {0.05f, 0.5f, 0.05f}, kAllAreas);
      ASSERT_TRUE(below.has_value()) << x << ", " << z;
      if (moved->position.y == floor) {
        ++level;
      } else {
        ++sloped;
        EXPECT_GT(moved->position.y, floor) << "at " << moved->position.x << ", " << moved->position.z;
      }
      if (below->polygon != moved->polygon) continue;  // on a shared edge either polygon may answer
      EXPECT_NEAR(moved->position.y, below->position.y, 1e-5f)
          << "at " << moved->position.x << ", " << moved->position.z;
    }
  }
  EXPECT_GT(level, 50);
  EXPECT_GT(sloped, 50);
}

}  // namespace
}  // namespace hm::navigation
