#pragma once
// Mouse buttons and gamepad controls, named for their place rather than a vendor's label. Scene
// data and binding tables store them as numbers, so new codes are only ever appended before `count`.

#include <cstddef>
#include <cstdint>

namespace hm::input {

enum class MouseButton : std::uint8_t {
  left,
  right,
  middle,
  back,     // the side button nearer the wrist
  forward,  // the side button further from the wrist
  count
};

enum class GamepadButton : std::uint8_t {
  south,  // the bottom face button
  east,   // the right face button
  west,   // the left face button
  north,  // the top face button
  left_shoulder,
  right_shoulder,
  back,
  start,
  guide,
  left_stick,   // pressing the left stick in
  right_stick,  // pressing the right stick in
  dpad_up,
  dpad_down,
  dpad_left,
  dpad_right,
  count
};

// Stick axes run from -1 to 1 with +X right and +Y up (a stick pushed away from the player reads
// +1); triggers run from 0 (released) to 1 (fully pulled).
enum class GamepadAxis : std::uint8_t {
  left_x,
  left_y,
  right_x,
  right_y,
  left_trigger,
  right_trigger,
  count
};

inline constexpr std::size_t kMouseButtonCount = static_cast<std::size_t>(MouseButton::count);
inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::count);
inline constexpr std::size_t kGamepadAxisCount = static_cast<std::size_t>(GamepadAxis::count);

}  // namespace hm::input
