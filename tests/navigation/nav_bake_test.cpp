#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/navigation/navigation_types.h"
#include "support/require.h"

namespace hm::navigation {
namespace {

using engine::Vec3;

// A level template whose surface sits on a turned, offset, scaled child: a floor with a wall across it.
struct LevelTemplate {
  LevelTemplate() {
    register_navigation_types(engine::Registry::instance());
    engine::GameObject& ground = world.create_object("Ground", &root);
    ground.transform().set_local_position({3.0f, 0.0f, 2.0f});
    ground.transform().set_local_euler_angles({0.0f, 30.0f, 0.0f});
    ground.transform().set_local_scale({1.5f, 1.0f, 1.5f});
    surface = &ground.add_component<NavMeshSurface>();
    surface->boxes.push_back({{0.0f, -0.5f, 0.0f}, {16.0f, 1.0f, 16.0f}, kDefaultArea, false});
    surface->boxes.push_back({{0.0f, 1.5f, 0.0f}, {10.0f, 3.0f, 1.0f}, kDefaultArea, true});
  }
  LevelTemplate(const LevelTemplate&) = delete;
  LevelTemplate& operator=(const LevelTemplate&) = delete;

  // The mesh of a copy of the level cloned at `at`.
  const NavMesh& mesh_of_copy_at(Vec3 at) {
    const engine::GameObject& copy = hm::test::require(world.clone(root, at, engine::Quat::identity()));
    return hm::test::require(hm::test::require(copy.get_component_in_children<NavMeshSurface>()).mesh());
  }

  engine::World world;
  NavigationSystem& system = world.add_system<NavigationSystem>();
  engine::GameObject& root = world.create_template("Level");
  NavMeshSurface* surface = nullptr;
};

NavPath path_across(const NavMesh& mesh) {
  NavPath path;
  const auto start = mesh.nearest({3.0f, 0.0f, -6.0f}, {2.0f, 4.0f, 2.0f}, kAllAreas);
  EXPECT_TRUE(start.has_value());
  if (start) {
    EXPECT_TRUE(mesh.find_path(*start, {3.0f, 0.0f, 9.0f}, {2.0f, 4.0f, 2.0f}, kAllAreas, path));
  }
  return path;
}

TEST(NavBake, ACopyAtTheOriginTakesTheBakedMeshAndAnyOtherCopyBuildsItsOwn) {
  struct Case {
    std::string name;
    Vec3 at;
    std::function<void(NavMeshSurface&)> after_bake;
    bool takes_baked;
  };
  const std::vector<Case> cases = {
      {"at the origin", {}, [](NavMeshSurface&) {}, true},
      {"placed elsewhere", {5.0f, 0.0f, 0.0f}, [](NavMeshSurface&) {}, false},
      {"boxes changed since the bake", {}, [](NavMeshSurface& s) { s.boxes.pop_back(); }, false},
      {"settings changed since the bake", {}, [](NavMeshSurface& s) { s.agent_radius = 0.8f; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelTemplate level;
    NavMeshSurface::bake_ahead(level.root);
    EXPECT_EQ(level.system.bakes().size(), 1u);
    c.after_bake(*level.surface);
    EXPECT_GT(level.mesh_of_copy_at(c.at).polygon_count(), 0);
    EXPECT_EQ(level.system.bakes().taken(), c.takes_baked ? 1u : 0u);
  }
}

TEST(NavBake, TheBakedMeshPlansWhatABuildInTheSwapWouldPlan) {
  // One world at a time: handles resolve in the newest.
  int baked_polygons = 0;
  NavPath from_bake;
  {
    LevelTemplate baked;
    NavMeshSurface::bake_ahead(baked.root);
    NavMeshSurface::bake_ahead(baked.root);  // a second bake of the same level keeps the first
    EXPECT_EQ(baked.system.bakes().size(), 1u);
    const NavMesh& mesh = baked.mesh_of_copy_at({});
    ASSERT_EQ(baked.system.bakes().taken(), 1u);
    baked_polygons = mesh.polygon_count();
    from_bake = path_across(mesh);
  }
  LevelTemplate built;
  const NavMesh& mesh = built.mesh_of_copy_at({});
  ASSERT_EQ(built.system.bakes().taken(), 0u);
  EXPECT_EQ(mesh.polygon_count(), baked_polygons);
  const NavPath from_build = path_across(mesh);
  ASSERT_EQ(from_bake.corner_count, from_build.corner_count);
  EXPECT_GT(from_bake.corner_count, 2u) << "the wall is in the way";
  for (std::size_t i = 0; i < from_bake.corner_count; ++i)
    EXPECT_EQ(from_bake.corners[i], from_build.corners[i]);
}

}  // namespace
}  // namespace hm::navigation
