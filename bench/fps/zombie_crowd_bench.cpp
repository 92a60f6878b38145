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
#include <cstdint>
#include <string>

#include "allocation_counter.h"
#include "instruction_counter.h"
#include "zombie_ground.h"

namespace hm::fps {
namespace {

// A measured frame, kept out of line so that callgrind can count the measured frames alone
// (--toggle-collect='*steady_frame*'); the warm-up runs ChasingCrowd::frame() directly.
[[gnu::noinline]] void steady_frame(bench::ChasingCrowd& crowd) {
  crowd.frame();
}

void BM_ShippedZombieCrowdFrame(benchmark::State& state) {
  bench::prepare_zombie_world();
  bench::ChasingCrowd crowd;
  std::string why;
  if (!crowd.start(static_cast<int>(state.range(0)), why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::uint64_t plans = 0;
  std::uint64_t busiest = 0;
  std::int64_t frames = 0;
  bench::InstructionCounter instructions;
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    const std::uint64_t before = crowd.searches();
    instructions.start();
    steady_frame(crowd);
    instructions.stop();
    const std::uint64_t planned = crowd.searches() - before;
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
