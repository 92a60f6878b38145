#include "main/autoplay.h"

#include <cstdio>
#include <string>

#include "bot/autoplay_bot.h"
#include "main/frame_loop.h"
#include "progress/constants.h"

namespace hm::app_main {
namespace {

// Where the save keeps what the HUD and the menu show: the bot reads these, never writes them.
bot::BotSettings bot_settings(const CommandLine& line) {
  bot::BotSettings settings;
  settings.current_level_key = std::string(game::Constants::CurrentLevel);
  settings.kills_key = std::string(game::Constants::TotalKills);
  settings.headshots_key = std::string(game::Constants::HeadShotKills);
  settings.coins_key = std::string(game::Constants::Coins);
  settings.level_seconds = line.level_seconds;
  return settings;
}

}  // namespace

std::unique_ptr<input::ScriptedInputSource> make_bot_input() {
  return std::make_unique<input::ScriptedInputSource>();
}

int run_autoplay(engine::World& world, desktop::SdlWindow* window, const CommandLine& line,
                 input::ScriptedInputSource& hands) {
  bot::AutoplayBot bot(hands, bot_settings(line), stdout);
  const auto play = [&](const double frame_seconds) {
    // In a window the bot's input replaces the devices, so the close button is read here.
    if (window != nullptr && desktop::SdlWindow::close_requested()) {
      bot.stop("the window was closed");
      return false;
    }
    bot.think(world, frame_seconds);
    return !bot.finished();
  };
  int result = 0;
  if (window != nullptr) {
    result = run_windowed(world, *window, line, play);
  } else {
    run_headless(world, line, play);
  }
  if (!bot.finished()) {
    bot.stop(line.frames ? "out of time: the run ended after " + std::to_string(*line.frames) + " frames"
                         : "out of time: the game asked to quit");
  }
  const int outcome = bot.finish(world);
  return result != 0 ? result : outcome;
}

}  // namespace hm::app_main
