#pragma once
// What the bot is told before it plays: where the save shows the progress a player reads on the
// HUD and in the menu (the executable fills these from the game's key table), and its patience.

#include <string>

namespace hm::bot {

struct BotSettings {
  std::string current_level_key;  // the stored level number
  std::string kills_key;          // the kill count
  std::string headshots_key;      // the head-shot kill count
  std::string coins_key;          // the coin balance
  std::string menu_scene = "MainMenu";
  int last_level = 19;  // the game ends after this level
  // Real seconds (frames times the frame time) a level may take before the bot gives up on it.
  double level_seconds = 1800.0;
  // Real seconds without a player, a level or a button to press before the bot gives up.
  double idle_seconds = 120.0;
};

}  // namespace hm::bot
