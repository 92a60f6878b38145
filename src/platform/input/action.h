#pragma once
// What the player means, independent of the device: the first-person game's controls. Bindings map
// keys, buttons, sticks and touches to these. Stored as numbers in binding data: append only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hm::input {

enum class Action : std::uint8_t {
  move,  // 2D: x strafes right, y walks forward; each component in [-1, 1]
  look,  // 2D: x turns right, y looks up; the same units as the "Mouse X/Y" axes
  fire,
  aim,
  reload,
  jump,
  crouch,
  run,
  use,
  next_weapon,
  previous_weapon,
  throw_item,  // throw a grenade or the held object
  menu,        // open or close the pause menu
  count
};

inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::count);

// True for the actions that carry a 2D value rather than a button state.
constexpr bool is_axis_action(Action action) {
  return action == Action::move || action == Action::look;
}

std::string_view action_name(Action action);                    // "move", "fire", "next_weapon"...
std::optional<Action> action_from_name(std::string_view name);  // case does not matter

}  // namespace hm::input
