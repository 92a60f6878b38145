#pragma once
// 32-bit signed arithmetic that stops at the limits instead of overflowing. The game's counters were
// plain additions; in C++ a signed overflow is undefined behaviour, so the progress counters saturate instead
// (a balance near 2^31 is far outside what the game produces, so no player ever sees the difference).

#include <cstdint>
#include <limits>

namespace hm::game {

constexpr std::int32_t saturate_to_int32(std::int64_t value) {
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value < lowest ? lowest : value > highest ? highest : value);
}

constexpr std::int32_t saturating_add(std::int32_t a, std::int32_t b) {
  return saturate_to_int32(std::int64_t{a} + std::int64_t{b});
}

}  // namespace hm::game
