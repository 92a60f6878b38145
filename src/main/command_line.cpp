/*
 * Turns the argument list into a CommandLine in one pass from left to right, starting from the
 * defaults in the struct. Options that take a value pull it from the next argument, and numbers
 * must convert as a whole and lie in range. The first bad argument ends the parse with a reason;
 * rules that link two options wait until the whole list has been read.
 */
#include "main/command_line.h"

#include <charconv>
#include <cmath>

#include "platform/app/application.h"

namespace hm::app_main {
namespace {

// Succeeds only if the whole text is one number that fits T. from_chars skips no leading spaces
// and takes no plus sign, and reports overflow instead of wrapping.
template <class T>
bool parse_number(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // Without the ptr check "1/60" would pass as 1, since from_chars stops at the slash and still
  // reports success.
  return ec == std::errc() && ptr == end;
}

}  // namespace

// The defaults quoted here are typed by hand, so a changed initialiser in CommandLine, such as
// 1800 for level_seconds, needs the same change in this text.
const char* CommandLine::usage() {
  return "usage: hollowmarch [options]\n"
         "  --headless          run without a window, GPU or sound device\n"
         "  --frames N          stop after N frames\n"
         "  --frame-time S      seconds per frame when headless or saving a screenshot (default 1/60)\n"
         "  --seed N            seed of the random generator (default 0)\n"
         "  --scene NAME        the scene to start in (default MainMenu)\n"
         "  --scenario FILE     run a scenario script headless and exit with its result\n"
         "  --autoplay          let the bot play the game from the current save\n"
         "  --level-seconds S   autoplay: seconds of play a level may take before the bot gives up (1800)\n"
         "  --prefs PATH        the preference file (\":memory:\" for a store that is never saved)\n"
         "  --check-assets      validate every file under assets/ and exit\n"
         "  --bake-lightmaps    bake the stored occlusion lightmaps that are missing or stale, and exit\n"
         "  --check-lightmaps   name each stored occlusion lightmap that is stale, and exit\n"
         "  --check-scene FILE  check a scene file as the loader would and exit (may repeat)\n"
         "  --screenshot PATH   in a window, save the last frame as a PNG file (with --frames)\n"
         "  --offline           never reach the network (scenario, --frames and --autoplay runs never do)\n"
         "  --app-id ID         the store identifier the game reports (default "
         "com.hollowmarch.zombieshooter)\n"
         "  --help              this text\n";
}

// Expects args without the program name, because the loop starts at index 0 and rejects unknown
// text. When an option is repeated the last value wins, except --check-scene, which collects them.
std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      // Moves the loop's index on, so the value is not read again as an option. arg was bound
      // before this and still names the option, which keeps error texts right.
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--autoplay") {
      line.autoplay = true;
    } else if (arg == "--check-assets") {
      line.check_assets = true;
    } else if (arg == "--help" || arg == "-h") {
      // Only sets a flag; parsing goes on, so a bad argument after --help still fails.
      line.help = true;
    } else if (arg == "--frames") {
      std::uint64_t n = 0;
      if (!value(text)) return std::nullopt;
      if (!parse_number(text, n)) {
        error = "--frames needs a whole number, not \"" + text + "\"";
        return std::nullopt;
      }
      // 0 is accepted and differs from leaving the option out: the frame loops test done < 0 and
      // run no frame, while an empty optional sets no limit.
      line.frames = n;
    } else if (arg == "--frame-time") {
      float seconds = 0.0f;
      if (!value(text)) return std::nullopt;
      // from_chars also reads "nan", and NaN makes both range comparisons false, so isfinite is
      // what rejects it.
      if (!parse_number(text, seconds) || !std::isfinite(seconds) || seconds <= 0.0f || seconds > 1.0f) {
        error = "--frame-time needs a number of seconds above 0 and at most 1, not \"" + text + "\"";
        return std::nullopt;
      }
      line.frame_time = seconds;
    } else if (arg == "--seed") {
      std::uint32_t seed = 0;
      if (!value(text)) return std::nullopt;
      // 4294967296 is one too large for 32 bits and is refused, not wrapped to 0.
      if (!parse_number(text, seed)) {
        error = "--seed needs a whole number from 0 to 4294967295, not \"" + text + "\"";
        return std::nullopt;
      }
      line.seed = seed;
    } else if (arg == "--level-seconds") {
      double seconds = 0.0;
      if (!value(text)) return std::nullopt;
      // With no upper limit here, isfinite also has to stop "inf".
      if (!parse_number(text, seconds) || !std::isfinite(seconds) || seconds <= 0.0) {
        error = "--level-seconds needs a number of seconds above 0, not \"" + text + "\"";
        return std::nullopt;
      }
      line.level_seconds = seconds;
    } else if (arg == "--scene") {
      if (!value(line.scene)) return std::nullopt;
    } else if (arg == "--scenario") {
      if (!value(text)) return std::nullopt;
      line.scenario = text;
    } else if (arg == "--bake-lightmaps") {
      line.bake_lightmaps = true;
    } else if (arg == "--check-lightmaps") {
      line.check_lightmaps = true;
    } else if (arg == "--check-scene") {
      if (!value(text)) return std::nullopt;
      line.check_scenes.push_back(text);
    } else if (arg == "--screenshot") {
      if (!value(text)) return std::nullopt;
      line.screenshot = text;
    } else if (arg == "--prefs") {
      if (!value(text)) return std::nullopt;
      // An empty path would fall back to the player's real save, even for a test run.
      if (text.empty()) {
        error = "--prefs needs a file path (or \":memory:\"), not an empty text";
        return std::nullopt;
      }
      line.prefs = text;
    } else if (arg == "--offline") {
      line.offline = true;
    } else if (arg == "--app-id") {
      if (!value(text)) return std::nullopt;
      if (!hm::app::Application::is_valid_identifier(text)) {
        error = "--app-id needs a store identifier of letters, digits, '.' and '_', not \"" + text + "\"";
        return std::nullopt;
      }
      // Stored only once checked, since apply_network_and_identity hands it on to Application as
      // it is.
      line.app_id = text;
    } else {
      error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
  }
  // Checked after the loop so that the two options may come in either order. With --frames 10 the
  // picture is taken when done is 9, just before that frame's swap.
  if (line.screenshot && !line.frames) {
    error = "--screenshot needs --frames N: the picture is of the last frame";
    return std::nullopt;
  }
  return line;
}

}  // namespace hm::app_main
