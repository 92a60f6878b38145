/*
 * Checks the application's identity strings, its quit flag and its frame rate cap. The last two
 * are static state, so tests reset it around their changes.
 */
#include "platform/app/application.h"

#include <gtest/gtest.h>

namespace hm::app {
namespace {

TEST(ApplicationTest, IdentityIsTheStoreIdentifierAndProductName) {
  EXPECT_EQ(Application::identifier(), "com.hollowmarch.zombieshooter");
  EXPECT_EQ(Application::product_name(), "Hollowmarch");
  EXPECT_FALSE(Application::version().empty());
}

TEST(ApplicationTest, QuitIsARequestThatResetClears) {
  Application::reset();
  EXPECT_FALSE(Application::quit_requested());
  Application::quit();
  EXPECT_TRUE(Application::quit_requested());
  Application::reset();
  EXPECT_FALSE(Application::quit_requested());
}

TEST(ApplicationTest, NegativeFrameRateMeansNoCap) {
  Application::set_target_frame_rate(30);
  EXPECT_EQ(Application::target_frame_rate(), 30);
  // The cap is 30 beforehand, so reading 0 shows that -1 was stored as "no cap" and not ignored.
  Application::set_target_frame_rate(-1);
  EXPECT_EQ(Application::target_frame_rate(), 0);
  Application::reset();
}

}  // namespace
}  // namespace hm::app
