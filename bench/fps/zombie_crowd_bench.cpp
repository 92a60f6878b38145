// A crowd of the shipped zombie (templates/zombie.json: brain, agent, animated model and six kinematic
// body parts) chasing a player who walks a circle on a 60 x 60 navigable floor: the whole frame, as
// the game runs it. Target: 100 zombies in at most 1.0 M instructions a frame, and a steady frame
// allocates nothing (an allocation fails the benchmark).
//
// Instructions: `instructions` is reported where the processor's counter can be read (Linux perf
// events); elsewhere run it under callgrind, which counts only steady_frame (see docs/performance.md).
// `plans` is the mean number of path searches a frame and `busiest_plans` the most in one frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "allocation_counter.h"
#include "instruction_counter.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template_library.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "zombie_ground.h"

namespace hm::fps {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The player walks on round the circle and the world runs one frame.
inline void frame(engine::World& world, engine::GameObject& player, float& angle) {
  angle += kFrame * 0.5f;
  player.transform().set_position({std::cos(angle) * 12.0f, 0.0f, std::sin(angle) * 12.0f});
  world.step(kFrame);
}

// A measured frame, kept out of line so that callgrind can count the measured frames alone
// (--toggle-collect='*steady_frame*'); the warm-up runs frame() directly.
[[gnu::noinline]] void steady_frame(engine::World& world, engine::GameObject& player, float& angle) {
  frame(world, player, angle);
}

void BM_ShippedZombieCrowdFrame(benchmark::State& state) {
  bench::prepare_zombie_world();
  engine::World world;
  bench::add_zombie_systems(world);
  std::string why;
  const engine::GameObject* zombie = engine::TemplateLibrary::current().load("templates/zombie.json", why);
  if (zombie == nullptr) {
    state.SkipWithError(("templates/zombie.json did not load: " + why).c_str());
    return;
  }
  world.begin_batch();
  const bench::ZombieGround ground = bench::make_zombie_ground(world, 60.0f);
  engine::GameObject& player = *ground.player;
  world.end_batch();
  if (!bench::add_chasing_crowd(world, *zombie, static_cast<int>(state.range(0)))) {
    state.SkipWithError("a copy of the zombie has no NpcBrain");
    return;
  }
  float angle = 0.0f;
  for (int i = 0; i < 600; ++i) frame(world, player, angle);  // caught up, chasing and striking

  const navigation::NavMesh* mesh = ground.floor->mesh();
  std::uint64_t plans = 0;
  std::uint64_t busiest = 0;
  std::int64_t frames = 0;
  bench::InstructionCounter instructions;
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    const std::uint64_t before = mesh != nullptr ? mesh->searches() : 0;
    instructions.start();
    steady_frame(world, player, angle);
    instructions.stop();
    const std::uint64_t planned = (mesh != nullptr ? mesh->searches() : 0) - before;
    plans += planned;
    busiest = std::max(busiest, planned);
    ++frames;
  }
  allocations.report();
  instructions.report(state, frames);
  state.counters["plans"] =
      static_cast<double>(plans) / static_cast<double>(std::max<std::int64_t>(frames, 1));
  state.counters["busiest_plans"] = static_cast<double>(busiest);
}
BENCHMARK(BM_ShippedZombieCrowdFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::fps
