#pragma once
// Which on-screen button the bot presses for what it needs, by the words a player reads on it.

#include <cstdint>

#include "bot/screen_view.h"

namespace hm::bot {

enum class Need : std::uint8_t {
  carry_on,   // a panel or chat in the way: next, continue, ok, skip, close
  revive,     // dead: continue for coins
  restart,    // dead and no revival: play the level again
  open_shop,  // low on health or ammunition
  buy_health,
  buy_ammo,
  leave_shop,
};

// The reachable button that serves `need`, by the first word of its list that any button shows;
// buttons that would leave the game, open menus or spend on something else are never chosen for the
// plain needs. Null when none serves.
const SeenButton* choose_button(const ScreenView& screen, Need need);

}  // namespace hm::bot
