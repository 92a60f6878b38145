#pragma once
// The two value types of the preference store. A key holds exactly one of them at a time.

#include <cstdint>

namespace hm::prefs {

enum class PrefType : std::uint8_t {
  int32,    // a 32-bit signed integer
  float32,  // a 32-bit IEEE-754 float, kept bit for bit (NaN payloads and -0.0 included)
};

}  // namespace hm::prefs
