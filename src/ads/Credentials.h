#pragma once
// The JSON form of the more-games links: an object with the members "Gameurl1" to "Gameurl3".
// A member that is missing, or not a text, reads as unset.

#include <optional>
#include <string>
#include <string_view>

namespace hm::game {

struct Credentials {
  std::optional<std::string> Gameurl1;
  std::optional<std::string> Gameurl2;
  std::optional<std::string> Gameurl3;

  // Nullopt when `body` is not a JSON object (the plain line list read from the same address).
  static std::optional<Credentials> parse(std::string_view body);
};

}  // namespace hm::game
