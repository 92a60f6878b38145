#include <gtest/gtest.h>

#include <optional>

#include "navigation/navigation_fixture.h"

namespace hm::navigation {
namespace {

using engine::Vec3;

// Boxes are solids for the mesh: the floor running through a box taller than an agent gives no
// walkable room inside it, whatever the box is (obstacle or walkable rock) and however it is turned.
struct SolidCase {
  const char* what;
  NavMeshBox box;
  float yaw;                 // degrees, of the surface's object (the floor turns with it)
  std::optional<float> top;  // the height an agent stands at on the box, when its top is walkable
};

using SolidBoxTest = NavigationLevel;

TEST_F(SolidBoxTest, NothingWalkableInsideABoxOnlyOnItsTop) {
  const SolidCase cases[] = {
      {"an obstacle taller than an agent on the floor",
       {{0.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 6.0f}, kDefaultArea, true},
       0.0f,
       std::nullopt},
      {"a walkable rock sunk into the floor",
       {{0.0f, 1.0f, 0.0f}, {6.0f, 4.0f, 6.0f}, kDefaultArea, false},
       0.0f,
       3.0f},
      {"a turned obstacle",
       {{0.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 6.0f}, kDefaultArea, true},
       35.0f,
       std::nullopt},
      {"a turned rock", {{0.0f, 1.5f, 0.0f}, {6.0f, 5.0f, 6.0f}, kDefaultArea, false}, 60.0f, 4.0f},
  };
  for (const SolidCase& c : cases) {
    engine::World scene;
    NavigationSystem& navigation = scene.add_system<NavigationSystem>();
    scene.begin_batch();
    engine::GameObject& level = scene.create_object("Level");
    level.transform().set_rotation(engine::Quat::euler(0.0f, c.yaw, 0.0f));
    auto& surface = level.add_component<NavMeshSurface>();
    surface.boxes.push_back({{0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f}, kDefaultArea, false});
    surface.boxes.push_back(c.box);
    scene.end_batch();

    // In the middle, at the floor's height: the nearest walkable point is outside the box.
    EXPECT_FALSE(navigation.sample_position({0.0f, 0.1f, 0.0f}, 1.5f).has_value()) << c.what;
    // The floor beside it is still there.
    const std::optional<NavMeshHit> beside = navigation.sample_position({0.0f, 0.1f, 9.0f}, 0.5f);
    ASSERT_TRUE(beside.has_value()) << c.what;
    EXPECT_NEAR(beside->position.y, 0.0f, 0.25f) << c.what;
    const std::optional<NavMeshHit> on_top = navigation.sample_position({0.0f, 5.5f, 0.0f}, 3.0f);
    EXPECT_EQ(on_top.has_value(), c.top.has_value()) << c.what;
    if (on_top && c.top) {
      EXPECT_NEAR(on_top->position.y, *c.top, 0.25f) << c.what;
    }
  }
}

}  // namespace
}  // namespace hm::navigation
