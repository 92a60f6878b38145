#pragma once
// The executable's command line. Bad arguments are reported with a clear line, never a crash.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hm::app_main {

struct CommandLine {
  bool headless = false;
  bool autoplay = false;
  bool check_assets = false;
  bool bake_lightmaps = false;   // bake the stale stored lightmaps into assets/, then exit
  bool check_lightmaps = false;  // say which stored lightmaps are stale, then exit
  bool help = false;
  std::optional<std::uint64_t> frames;  // stop after this many frames
  float frame_time = 1.0f / 60.0f;      // seconds of real time per frame when headless
  std::uint32_t seed = 0;
  std::string scene = "MainMenu";
  std::optional<std::string> scenario;
  std::optional<std::string> prefs;       // a file, or ":memory:"
  std::optional<std::string> screenshot;  // a PNG file written after the last frame in a window
  std::vector<std::string> check_scenes;  // scene files to check as the loader would, then exit
  double level_seconds = 1800.0;          // autoplay: real seconds a level may take before the bot gives up
  bool offline = false;                   // no downloads at all (scenario and --frames runs are offline too)
  std::optional<std::string> app_id;      // the store identifier the run reports (default: the game's)

  // Parses argv; on failure returns nullopt and writes the reason into `error`.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
  static const char* usage();
};

}  // namespace hm::app_main
