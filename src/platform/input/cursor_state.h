#pragma once
// What the game asks of the mouse cursor. The device layer applies it; headless sources record it.

namespace hm::input {

struct CursorState {
  bool locked = false;  // held at the centre of the window; the pointer reports relative motion
  bool visible = true;
  constexpr bool operator==(const CursorState&) const = default;
};

}  // namespace hm::input
