#pragma once
// Counts heap allocations in the benchmark binary, so a benchmark can report allocations per
// iteration next to its time.

#include <atomic>
#include <cstddef>

namespace hm::bench {

inline std::atomic<std::size_t>& allocation_count() {
  static std::atomic<std::size_t> count{0};
  return count;
}

}  // namespace hm::bench
