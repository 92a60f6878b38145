// Scenario scripts mangled at random (seeded): each is read into steps or refused with a reason,
// never a crash; the sanitizer build turns any memory fault into a failure.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/scenario/scenario_script.h"

namespace hm::scenario {
namespace {

TEST(ScenarioMutation, EveryMangledScriptIsReadOrRefusedWithAReason) {
  // A relative path, so the test has to run from the folder that holds tests/. A file that fails
  // to open reads as empty and stops at the assertion below.
  std::ifstream in("tests/fixtures/scenario/every_step.scn", std::ios::binary);
  std::ostringstream original;
  original << in.rdbuf();
  ASSERT_FALSE(original.str().empty());
  // Quotes, separators, odd bytes and numbers at the limits: 9223372036854775808 is one more than
  // a signed 64-bit integer holds.
  static const char* const kPieces[] = {
      "\"",   "\"\"", "\"unclosed",          " ",    "\n", "\t",     "\r", "#", "==", "~=",
      "\x01", "\xff", "9223372036854775808", "1e30", "-1", "expect", "on"};
  // The fixed seed makes script i the same in each run with the same standard library, so a
  // reported number can be replayed.
  std::mt19937 random(0x5CE7A);
  // Gives 0 to n - 1. With n = 0 the subtraction would wrap, so the loop below stops once the text
  // is empty.
  const auto below = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  const std::string file = ::testing::TempDir() + "/mangled.scn";
  int read = 0;
  int refused = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string text = original.str();
    for (std::size_t round = 0, rounds = 1 + below(4); round < rounds && !text.empty(); ++round) {
      const std::size_t at = below(text.size());
      switch (below(4)) {
        case 0:
          text.insert(at, kPieces[below(std::size(kPieces))]);
          break;
        case 1:
          text.erase(at, 1 + below(30));
          break;
        case 2:
          text[at] = static_cast<char>(below(256));
          break;
        default:
          text.resize(at);
          break;
      }
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    std::string error;
    const std::optional<ScenarioScript> script = read_script(file, error);
    if (script) {
      ++read;
      for (const ScenarioStep& step : script->steps)
        ASSERT_FALSE(step.words.empty()) << "mangled script " << i;
    } else {
      ++refused;
      EXPECT_FALSE(error.empty()) << "mangled script " << i;
    }
  }
  // Without both counts, a reader that refuses everything or accepts everything would pass.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace hm::scenario
