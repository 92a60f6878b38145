#pragma once
// A small level for navigation tests: a 20 x 20 m floor whose top is at y = 0, optionally split by a
// 12 m wide wall across z = 0, so that an agent from -z to +z must walk round one of its ends.

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_system.h"

namespace hm::navigation {

class NavigationLevel : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kWallHalfWidth = 6.0f;

  NavMeshSurface& build_level(bool with_wall) {
    world.begin_batch();
    engine::GameObject& level = world.create_object("Level");
    auto& surface = level.add_component<NavMeshSurface>();
    surface.boxes.push_back({{0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, kDefaultArea, false});
    if (with_wall)
      surface.boxes.push_back({{0.0f, 1.5f, 0.0f}, {2 * kWallHalfWidth, 3.0f, 1.0f}, kDefaultArea, true});
    world.end_batch();
    return surface;
  }

  NavMeshAgent& spawn_agent(engine::Vec3 at) {
    world.begin_batch();
    engine::GameObject& object = world.create_object("Walker");
    object.transform().set_position(at);
    auto& agent = object.add_component<NavMeshAgent>();
    world.end_batch();
    return agent;
  }

  // Steps whole frames for `seconds` of game time.
  void run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) world.step(kFrame);
  }

  engine::World world;
  NavigationSystem& system = world.add_system<NavigationSystem>();
};

}  // namespace hm::navigation
