#include <gtest/gtest.h>

#include <cmath>

#include "navigation/navigation_fixture.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_path.h"

namespace hm::navigation {
namespace {

using NavMeshSeams = NavigationLevel;

float walked(const NavPath& path) {
  float length = 0.0f;
  for (std::size_t i = 1; i < path.corner_count; ++i) {
    length +=
        std::hypot(path.corners[i].x - path.corners[i - 1].x, path.corners[i].z - path.corners[i - 1].z);
  }
  return length;
}

// The town's ground and obstacles (houses, cars, bins, street-light posts, the border walls): across
// open ground a step of 2 m is planned as about 2 m. The mesh once had seams with no link across
// them, and from one side of main street to the other a path went 30 m round the houses.
TEST_F(NavMeshSeams, OpenGroundBetweenObstaclesIsCrossedStraight) {
  struct Box {
    engine::Vec3 center;
    engine::Vec3 size;
    bool obstacle;
  } const town[] = {
      {{0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, false},
      {{0.0f, 3.0f, 51.0f}, {104.0f, 6.0f, 2.0f}, true},
      {{0.0f, 3.0f, -51.0f}, {104.0f, 6.0f, 2.0f}, true},
      {{51.0f, 3.0f, 0.0f}, {2.0f, 6.0f, 100.0f}, true},
      {{-51.0f, 3.0f, 0.0f}, {2.0f, 6.0f, 100.0f}, true},
      {{0.0f, 1.5f, 0.0f}, {3.0f, 3.0f, 3.0f}, true},
      {{0.0f, 3.1f, 0.0f}, {3.6f, 0.2f, 3.6f}, true},
      {{-30.0f, 3.0f, 30.0f}, {8.0f, 6.0f, 9.0f}, true},
      {{-30.0f, 1.5f, -6.0f}, {6.0f, 3.0f, 7.0f}, true},
      {{30.0f, 3.0f, 32.0f}, {8.0f, 6.0f, 9.0f}, true},
      {{32.0f, 1.5f, -4.0f}, {7.0f, 3.0f, 8.0f}, true},
      {{-34.0f, 3.5f, -36.0f}, {12.0f, 7.0f, 20.0f}, true},
      {{30.0f, 1.5f, -36.0f}, {6.0f, 3.0f, 7.0f}, true},
      {{-30.0f, 1.5f, 12.0f}, {7.0f, 3.0f, 8.0f}, true},
      {{32.0f, 3.0f, 14.0f}, {8.0f, 6.0f, 9.0f}, true},
      {{-10.0f, 0.75f, 12.0f}, {1.8f, 1.5f, 4.4f}, true},
      {{12.0f, 0.75f, -18.0f}, {1.8f, 1.5f, 4.4f}, true},
      {{6.0f, 0.75f, 28.0f}, {4.4f, 1.5f, 1.8f}, true},
      {{-14.0f, 0.75f, -26.0f}, {4.4f, 1.5f, 1.8f}, true},
      {{-22.05f, 0.653f, -16.0f}, {1.301f, 1.305f, 2.04f}, true},
      {{22.05f, 0.653f, 4.0f}, {1.301f, 1.305f, 2.04f}, true},
      {{21.0f, 0.5f, 24.0f}, {1.0f, 1.0f, 1.0f}, true},
      {{22.0f, 0.3f, 25.0f}, {0.6f, 0.6f, 0.6f}, true},
      {{-21.0f, 0.45f, 22.0f}, {0.6f, 0.9f, 0.6f}, true},
      {{0.0f, 0.9f, 46.0f}, {88.0f, 1.8f, 0.3f}, true},
      {{-23.0f, 2.75f, -8.0f}, {0.3f, 5.5f, 0.3f}, true},
      {{23.0f, 2.75f, 8.0f}, {0.3f, 5.5f, 0.3f}, true},
      {{-23.0f, 2.75f, 34.0f}, {0.3f, 5.5f, 0.3f}, true},
      {{23.0f, 2.75f, -30.0f}, {0.3f, 5.5f, 0.3f}, true},
      {{4.0f, 0.7f, -38.0f}, {1.4f, 1.4f, 1.0f}, true},
  };
  world.begin_batch();
  auto& surface = world.create_object("Town").add_component<NavMeshSurface>();
  surface.cell_size = 0.4f;
  for (const Box& box : town) surface.boxes.push_back({box.center, box.size, kDefaultArea, box.obstacle});
  world.end_batch();
  world.step(kFrame);
  const NavMesh* mesh =
      system.find(system.nearest({0.0f, 0.0f, -20.0f}, {2.0f, 4.0f, 2.0f}, kAllAreas)->mesh);
  ASSERT_NE(mesh, nullptr);
  NavPath path;
  for (float x = 6.0f; x <= 20.0f; x += 2.0f) {
    for (float z = -14.0f; z <= 20.0f; z += 2.0f) {
      const auto from = mesh->nearest({x, 0.0f, z}, {2.0f, 4.0f, 2.0f}, kAllAreas);
      ASSERT_TRUE(from.has_value()) << x << ", " << z;
      ASSERT_TRUE(mesh->find_path(*from, {x, 0.0f, z + 2.0f}, {2.0f, 4.0f, 2.0f}, kAllAreas, path));
      EXPECT_LT(walked(path), 4.0f) << "from (" << x << ", " << z << ") to 2 m north";
    }
  }
}

}  // namespace
}  // namespace hm::navigation
