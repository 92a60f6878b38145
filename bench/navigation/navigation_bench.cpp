// Navigation on level-sized meshes: square floors 60 to 160 m wide with a pillar obstacle every 20 m.
//
// Targets: building the level's mesh fits the 100 ms a frame may stall at level start; path queries,
// sampling and agent frames allocate nothing (an allocation fails the benchmark).

#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_system.h"

namespace hm::navigation {
namespace {

// A square floor `side` metres wide with a pillar (4 x 3 x 4 m) every 20 m.
std::vector<NavMeshBox> level_boxes(float side) {
  std::vector<NavMeshBox> boxes{{{0.0f, -0.5f, 0.0f}, {side, 1.0f, side}, kDefaultArea, false}};
  const int pillars = static_cast<int>(side / 20.0f);
  for (int i = 0; i < pillars; ++i) {
    for (int j = 0; j < pillars; ++j) {
      const float x = -side / 2 + 10.0f + 20.0f * static_cast<float>(i);
      const float z = -side / 2 + 10.0f + 20.0f * static_cast<float>(j);
      boxes.push_back({{x, 1.5f, z}, {4.0f, 3.0f, 4.0f}, kDefaultArea, true});
    }
  }
  return boxes;
}

NavMeshSurface& make_level(engine::World& world, float side = 160.0f) {
  world.begin_batch();
  auto& surface = world.create_object("Level").add_component<NavMeshSurface>();
  surface.boxes = level_boxes(side);
  world.end_batch();
  return surface;
}

void BM_BuildLevelMesh(benchmark::State& state) {
  engine::Log::set_stderr_enabled(false);
  engine::World world;
  world.add_system<NavigationSystem>();
  NavMeshSurface& surface = make_level(world, static_cast<float>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(surface.rebuild());
  }
  state.counters["polygons"] = surface.mesh() != nullptr ? surface.mesh()->polygon_count() : 0;
}
BENCHMARK(BM_BuildLevelMesh)->Arg(60)->Arg(100)->Arg(160)->Unit(benchmark::kMillisecond);

void BM_PathAcrossLevel(benchmark::State& state) {
  engine::World world;
  world.add_system<NavigationSystem>();
  const NavMesh& mesh = *make_level(world).mesh();
  const NavPoint start = *mesh.nearest({-75.0f, 0.0f, -75.0f}, {2, 4, 2}, kAllAreas);
  NavPath path;
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(mesh.find_path(start, {75.0f, 0.0f, 75.0f}, {2, 4, 2}, kAllAreas, path));
  }
  allocations.report();
  state.counters["corners"] = static_cast<double>(path.corner_count);
}
BENCHMARK(BM_PathAcrossLevel)->Unit(benchmark::kMicrosecond);

void BM_SamplePosition(benchmark::State& state) {
  engine::World world;
  NavigationSystem& system = world.add_system<NavigationSystem>();
  make_level(world);
  float x = -60.0f;
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(system.sample_position({x, 1.0f, 13.0f}, 5.0f, kAllAreas));
    x = x > 60.0f ? -60.0f : x + 1.7f;
  }
  allocations.report();
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

// A frame of `range(0)` agents that each re-aim at a moving target, as followers do every frame.
void BM_AgentFrameFollowingATarget(benchmark::State& state) {
  engine::World world;
  world.add_system<NavigationSystem>();
  make_level(world);
  std::vector<NavMeshAgent*> agents;
  world.begin_batch();
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& object = world.create_object("Walker");
    object.transform().set_position({-75.0f + 3.0f * static_cast<float>(i % 50), 0.0f, -75.0f});
    agents.push_back(&object.add_component<NavMeshAgent>());
  }
  world.end_batch();
  float target_x = 60.0f;
  world.step(1.0f / 60.0f);
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    target_x = target_x > 70.0f ? 60.0f : target_x + 0.05f;
    for (NavMeshAgent* agent : agents) agent->set_destination({target_x, 0.0f, 70.0f});
    world.step(1.0f / 60.0f);
  }
  allocations.report();
}
BENCHMARK(BM_AgentFrameFollowingATarget)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::navigation

BENCHMARK_MAIN();
