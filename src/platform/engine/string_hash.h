#pragma once
// Transparent hashing so that maps keyed by std::string are searched with a string_view without
// building a temporary string.

#include <functional>
#include <string>
#include <string_view>

namespace hm::engine {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  std::size_t operator()(const std::string& text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
  std::size_t operator()(const char* text) const noexcept { return std::hash<std::string_view>{}(text); }
};

}  // namespace hm::engine
