/*
 * Checks that the log replaces control characters with visible escapes, so that a message cannot
 * forge a second line or drive a terminal, while plain UTF-8 text and backslashes pass unchanged.
 */
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <string>

namespace hm::engine {
namespace {

TEST(Log, ControlCharactersFromOutsideAreWrittenAsVisibleEscapes) {
  Log::set_stderr_enabled(false);
  // The C1 literal is split because a \x escape takes in every hex digit that follows, here the
  // 31.
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"Scene 'x\n[error] forged' was refused", "Scene 'x\\n[error] forged' was refused"},
      {"tab\there, return\r", "tab\\there, return\\r"},
      {"escape \x1b[2J bell \x07 delete \x7f", "escape \\x1b[2J bell \\x07 delete \\x7f"},
      {"C1 \xC2\x9B"
       "31m",
       "C1 \\u009b31m"},
      {"plain text, caf\xC3\xA9, a \\ backslash", "plain text, caf\xC3\xA9, a \\ backslash"},
  };
  for (const auto& entry : cases) {
    Log::clear_capture();
    Log::error(entry.text);
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0].text, entry.written);
  }
  Log::set_stderr_enabled(true);
}

}  // namespace
}  // namespace hm::engine
