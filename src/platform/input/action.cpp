/*
 * Converts actions to text names and back through one table indexed by the enum's value, so both
 * directions share the same spelling.
 */
#include "platform/input/action.h"

#include <array>
#include <cctype>

namespace hm::input {
namespace {

// The order must follow the Action enum, and names must stay lower case because the lookup lowers
// only its input. `throw_item` is spelled "throw" here.
constexpr std::array<std::string_view, kActionCount> kNames = {
    "move",   "look", "fire", "aim",         "reload",          "jump",
    "crouch", "run",  "use",  "next_weapon", "previous_weapon", "throw",
    "menu",
};

}  // namespace

std::string_view action_name(Action action) {
  const auto index = static_cast<std::size_t>(action);
  // `Action::count` or anything above it gives an empty view.
  return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<Action> action_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const std::string_view candidate = kNames[i];
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (std::size_t c = 0; c < name.size() && same; ++c) {
      same = std::tolower(static_cast<unsigned char>(name[c])) == candidate[c];
    }
    if (same) return static_cast<Action>(i);
  }
  return std::nullopt;
}

}  // namespace hm::input
