#pragma once
// Counts heap allocations in a benchmark binary (this library replaces the global operator new), so
// a benchmark reports allocations per iteration next to its time. Allocations inside C libraries
// (SQLite's, Bullet's and Detour's own malloc) are not ours and not counted.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>

namespace hm::bench {

inline std::atomic<std::size_t>& allocation_count() {
  static std::atomic<std::size_t> count{0};
  return count;
}

// Counts from its creation to report(), which records the counter "allocs/iter".
class AllocationCount {
 public:
  enum class Expect { none, some };  // none: a hot path, where any allocation fails the benchmark

  explicit AllocationCount(benchmark::State& state, Expect expect = Expect::none)
      : state_(state), expect_(expect), start_(allocation_count()) {}

  void report() {
    const std::size_t count = allocation_count() - start_;
    state_.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
    if (expect_ == Expect::none && count != 0) state_.SkipWithError("the hot path allocated");
  }

 private:
  benchmark::State& state_;
  Expect expect_;
  std::size_t start_;
};

}  // namespace hm::bench
