// Scene files a level designer broke, or someone wrote to break the game: thousands of seeded random
// mutations of valid files are each either loaded or refused with an error line, never a crash (the
// sanitizer build turns any memory fault or undefined behaviour into a failure).

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene_fixture.h"

namespace hm::engine::test {
namespace {

// With the two files used below this makes 800 mutated files in a run.
constexpr int kMutationsPerFile = 400;

// Reads in binary mode so that no line ending is translated. A file that can't be opened gives an
// empty string, which the test checks for before mutating.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Damages a text in ways that depend only on the seed and on the texts passed in, so a failing
// mutation number can be reached again by running the same sequence.
class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  std::string mutate(std::string text) {
    const int rounds = 1 + below(3);
    // One to three rounds are applied on top of each other. The loop stops once the text is empty,
    // since position() has no index to draw from then.
    for (int i = 0; i < rounds && !text.empty(); ++i) apply(text);
    return text;
  }

 private:
  // Gives 0 to n - 1. The caller must pass at least 1, because a distribution from 0 to -1 is not
  // allowed.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  std::size_t position(const std::string& text) {
    return static_cast<std::size_t>(below(static_cast<int>(text.size())));
  }

  void apply(std::string& text) {
    // Values at the edge of number types: 2147483648 is one more than a 32-bit int holds, 1e39 is
    // too large for a float, and 1e-400 is too small for a double. NaN isn't valid JSON at all.
    // The draw in case 3 must match the length of this list.
    static const char* const kNumbers[] = {"1e39",       "-1e308", "2147483648", "-2147483649",
                                           "4294967297", "1e-400", "-0",         "99999999999999999999999",
                                           "NaN",        "0.5"};
    static const char* const kTexts[] = {"\"\"",
                                         "\"../../../etc/passwd\"",
                                         "\"/etc/passwd\"",
                                         "\"every_field.json\"",
                                         "\"templates/nested.json\"",
                                         "{\"ref\": \"nowhere\"}",
                                         "null",
                                         "[]",
                                         "{}"};
    const std::size_t at = position(text);
    switch (below(8)) {
      case 0:
        text[at] = static_cast<char>(below(256));
        break;
      case 1:
        // A count that runs past the end is cut off there by erase, as it is by substr in the next
        // case.
        text.erase(at, static_cast<std::size_t>(1 + below(40)));
        break;
      case 2:
        text.insert(at, text.substr(at, static_cast<std::size_t>(1 + below(200))));
        break;
      case 3: {
        const std::size_t digit = text.find_first_of("0123456789", at);
        if (digit == std::string::npos) break;
        // If the number runs to the end of the text, end is npos; the count is then huge and
        // replace stops at the last character.
        const std::size_t end = text.find_first_not_of("0123456789.-e", digit);
        text.replace(digit, end - digit, kNumbers[below(10)]);
        break;
      }
      case 4: {
        // Brackets nest 50 to 149 deep and are balanced, so this tests the depth the reader
        // accepts rather than its syntax errors.
        const int depth = 50 + below(100);
        text.insert(at, std::string(static_cast<std::size_t>(depth), '[') +
                            std::string(static_cast<std::size_t>(depth), ']'));
        break;
      }
      case 5:
        text.resize(at);
        break;
      case 6: {
        const std::size_t quote = text.find(": \"", at);
        if (quote == std::string::npos) break;
        const std::size_t end = text.find('"', quote + 3);
        if (end == std::string::npos) break;
        // The replaced part includes both quotes. For : "ab" with the colon at 0, the closing
        // quote is at 5, so 4 characters from index 2 are replaced.
        text.replace(quote + 2, end - quote - 1, kTexts[below(9)]);
        break;
      }
      default: {
        const std::size_t brace = text.find('{', at);
        if (brace != std::string::npos) text.insert(brace + 1, "\"comment\": 7, ");
        break;
      }
    }
  }

  std::mt19937 random_;
};

class SceneMutation : public SceneFixture {};

TEST_F(SceneMutation, EveryMutatedFileIsLoadedOrRefusedWithAReason) {
  const std::string folder = ::testing::TempDir();
  int refused = 0;
  int loaded = 0;
  for (const char* name : {"every_field.json", "bindings.json"}) {
    const std::string original = read_text(std::string(kFixtureAssets) + "/" + name);
    ASSERT_FALSE(original.empty()) << name;
    // Adding the file's size gives files of different length their own sequence, while a repeated
    // run draws the same one.
    Mutator mutator(0x5EED + static_cast<std::uint32_t>(original.size()));
    for (int i = 0; i < kMutationsPerFile; ++i) {
      const std::string path = folder + "/mutated.json";
      // The temporary stream is destroyed at the end of this statement, so the file is flushed and
      // closed before it is loaded.
      std::ofstream(path, std::ios::binary | std::ios::trunc) << mutator.mutate(original);
      Log::clear_capture();
      // A new World for every mutation means that the object count below can only come from this
      // file.
      World fresh;
      if (load_scene_file(fresh, path, "mutated.json")) {
        ++loaded;
      } else {
        ++refused;
        ASSERT_FALSE(Log::captured().empty()) << name << " mutation " << i << " was refused without a line";
        // A refusal must leave nothing half built behind.
        EXPECT_EQ(fresh.object_count(), 0u) << name << " mutation " << i;
      }
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(loaded + refused, 2 * kMutationsPerFile - 1);
}

}  // namespace
}  // namespace hm::engine::test
