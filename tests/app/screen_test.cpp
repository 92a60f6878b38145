/*
 * Checks the static screen state without a real window: its default size, accepted and refused
 * resolution requests, and sizes reported from outside. The fixture resets the screen around each
 * test and empties the log capture first, so the refusal test sees only its own messages.
 */
#include "platform/app/screen.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace hm::app {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::reset();
    engine::Log::clear_capture();
  }
  void TearDown() override { Screen::reset(); }
};

TEST_F(ScreenTest, HeadlessScreenIsAVirtual1280By720) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_FALSE(Screen::fullscreen());
  EXPECT_EQ(Screen::current_resolution(), (Resolution{1280, 720, 60}));
}

TEST_F(ScreenTest, AcceptedResolutionTakesEffectAndCountsAsARequest) {
  // Compared as a difference, so the test does not depend on where the counter starts.
  const std::uint32_t before = Screen::resolution_request_count();
  EXPECT_TRUE(Screen::set_resolution(910, 512, true, 60));
  EXPECT_EQ(Screen::width(), 910);
  EXPECT_EQ(Screen::height(), 512);
  EXPECT_TRUE(Screen::fullscreen());
  EXPECT_EQ(Screen::resolution_request_count(), before + 1);
  // The display's own mode is not the window's size.
  EXPECT_EQ(Screen::current_resolution().width, 1280);
}

TEST_F(ScreenTest, OutOfRangeResolutionsAreRefusedAndChangeNothing) {
  struct Case {
    int width;
    int height;
  };
  // Either side being bad is enough for a refusal; kMaxSide + 1 is the first width past the limit.
  const Case cases[] = {{0, 720}, {1280, 0}, {-5, -5}, {Screen::kMaxSide + 1, 720}, {1280, 2'000'000'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::uint32_t before = Screen::resolution_request_count();
    // Asks for fullscreen too, so the check below shows that a refused call leaves that flag alone
    // as well.
    EXPECT_FALSE(Screen::set_resolution(c.width, c.height, true));
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FALSE(Screen::fullscreen());
    EXPECT_EQ(Screen::resolution_request_count(), before);
  }
  EXPECT_FALSE(engine::Log::captured().empty());
}

TEST_F(ScreenTest, AMinimisedWindowStillReportsAtLeastOnePixel) {
  Screen::report_size(0, -3, false);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
}

}  // namespace
}  // namespace hm::app
