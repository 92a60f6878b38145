/*
 * Compares the play log's text output character by character, using a memory stream in place of a
 * file. Levels and failures are logged first, and finish() then writes the totals.
 */
#include "bot/play_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace hm::bot {
namespace {

// Fills a log and returns its text. The inner block ends the log's life while the stream is still
// open; fclose then brings buffer and size up to date, and the buffer is the caller's to free.
std::string written(void (*fill)(PlayLog&)) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  {
    PlayLog log(out);
    fill(log);
  }
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

TEST(PlayLog, WritesALinePerLevelAFailureWithItsReasonAndTheTotals) {
  const std::string text = written([](PlayLog& log) {
    log.level_done({3, "all-killed", 41.25, 0.194, 6, 2, 0});
    log.level_done({4, "final-point", 20.0, 0.1, 1, 0, 1});
    log.shop_visit({5, {"medkit 150", "ammo 100"}, 0.314f, 1.0f, 4, 64});
    log.level_failed(5, "stuck at (1.0, 0.0, 2.0) on the way to a trigger area");
    log.finish(61.25, 0.5, 340);
    EXPECT_TRUE(log.failed());
    EXPECT_EQ(log.kills(), 7);
    EXPECT_EQ(log.headshots(), 2);
  });
  // The failed level is not among the 2 in the totals. Speed is game time over wall time, 61.25 /
  // 0.5 = 122.5. The exact ties 41.25 and 61.25 print as 41.2 and 61.2, rounded to the even digit.
  EXPECT_EQ(text,
            "level 3 all-killed game 41.2 wall 0.19 kills 6 headshots 2 deaths 0\n"
            "level 4 final-point game 20.0 wall 0.10 kills 1 headshots 0 deaths 1\n"
            "shop in level 5: medkit 150, ammo 100; health 31% to 100%, rounds 4 to 64\n"
            "level 5 failed: stuck at (1.0, 0.0, 2.0) on the way to a trigger area\n"
            "total levels 2 game 61.2 wall 0.50 kills 7 headshots 2 deaths 1 coins 340 speed 122.5x\n");
}

// Zero wall time would make that division 0 / 0; the log must print 0.0x instead.
TEST(PlayLog, ARunWithNoTimeHasNoSpeed) {
  EXPECT_EQ(written([](PlayLog& log) { log.finish(0.0, 0.0, 0); }),
            "total levels 0 game 0.0 wall 0.00 kills 0 headshots 0 deaths 0 coins 0 speed 0.0x\n");
}

}  // namespace
}  // namespace hm::bot
