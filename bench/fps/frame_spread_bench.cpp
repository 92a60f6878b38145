// How even the frames of a steady crowd are: 100 shipped zombies chase a player who walks a circle on a
// 60 x 60 navigable floor, and each of 1,800 frames (30 s of play, 120 re-planning periods) is timed
// on its own. Target: no frame costs more than twice the median frame.
//
// Each frame is timed by the thread's CPU clock rather than the wall clock, so that time the machine
// gives to other processes does not count as the frame's. Counters: `median_us`, `p99_us` and
// `max_us` per frame, `max_over_median`, `over_twice_median` (how many frames broke the target),
// and `plans_in_slowest` (path searches in the slowest frame) beside `busiest_plans`.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "zombie_ground.h"

namespace hm::fps {
namespace {

constexpr int kMeasuredFrames = 1800;

double thread_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A measured frame, kept out of line so that callgrind can count each one on its own
// (callgrind's --dump-after with its full name writes one profile per frame; see docs/performance.md).
[[gnu::noinline]] void spread_frame(bench::ChasingCrowd& crowd) {
  crowd.frame();
}

void BM_SteadyCrowdFrameSpread(benchmark::State& state) {
  bench::prepare_zombie_world();
  bench::ChasingCrowd crowd;
  std::string why;
  if (!crowd.start(static_cast<int>(state.range(0)), why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::vector<double> seconds;
  std::vector<std::uint64_t> plans;
  seconds.reserve(kMeasuredFrames);
  plans.reserve(kMeasuredFrames);
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    const std::uint64_t searches_before = crowd.searches();
    const double start = thread_seconds();
    spread_frame(crowd);
    seconds.push_back(thread_seconds() - start);
    plans.push_back(crowd.searches() - searches_before);
  }
  allocations.report();

  const auto slowest = std::max_element(seconds.begin(), seconds.end());
  if (slowest == seconds.end()) return;
  const double max = *slowest;
  const std::uint64_t plans_in_slowest = plans[static_cast<std::size_t>(slowest - seconds.begin())];
  std::vector<double> sorted = seconds;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  const auto over =
      std::count_if(sorted.begin(), sorted.end(), [median](double s) { return s > 2.0 * median; });
  state.counters["median_us"] = median * 1e6;
  state.counters["p99_us"] = p99 * 1e6;
  state.counters["max_us"] = max * 1e6;
  state.counters["max_over_median"] = median > 0.0 ? max / median : 0.0;
  state.counters["over_twice_median"] = static_cast<double>(over);
  state.counters["plans_in_slowest"] = static_cast<double>(plans_in_slowest);
  state.counters["busiest_plans"] = static_cast<double>(*std::max_element(plans.begin(), plans.end()));
}
BENCHMARK(BM_SteadyCrowdFrameSpread)->Arg(100)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::fps
