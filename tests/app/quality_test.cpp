/*
 * Checks the range rules of the static quality settings: a bad level, texture limit or name list
 * is refused with false and leaves the old value standing. The fixture resets the settings before
 * and after each test, since they outlive it.
 */
#include "platform/app/quality.h"

#include <gtest/gtest.h>

namespace hm::app {
namespace {

class QualityTest : public ::testing::Test {
 protected:
  void SetUp() override { Quality::reset(); }
  void TearDown() override { Quality::reset(); }
};

TEST_F(QualityTest, TheMenusHighMediumAndLowLevelsAllExist) {
  for (const int level : {4, 2, 0}) {
    EXPECT_TRUE(Quality::set_level(level));
    EXPECT_EQ(Quality::level(), level);
  }
  // The loop ends on level 0, so this is the name of the lowest level.
  EXPECT_EQ(Quality::level_name(), "Very Low");
}

TEST_F(QualityTest, LevelsOutsideTheListAreRefused) {
  Quality::set_level(3);
  for (const int level : {-1, 5, 1000}) {
    EXPECT_FALSE(Quality::set_level(level));
    EXPECT_EQ(Quality::level(), 3);
  }
}

TEST_F(QualityTest, ShorterListKeepsTheLevelInsideIt) {
  Quality::set_level(4);
  EXPECT_TRUE(Quality::set_names({"Low", "High"}));
  // Level 4 does not exist in a list of two, so it drops to the last index, 1.
  EXPECT_EQ(Quality::level(), 1);
  EXPECT_EQ(Quality::level_name(), "High");
  EXPECT_FALSE(Quality::set_names({}));
  EXPECT_EQ(Quality::names().size(), 2u);
}

TEST_F(QualityTest, TextureLimitAcceptsZeroToThreeOnly) {
  for (const int limit : {0, 1, 2, 3}) {
    EXPECT_TRUE(Quality::set_master_texture_limit(limit));
    EXPECT_EQ(Quality::master_texture_limit(), limit);
  }
  for (const int limit : {-1, 4}) {
    EXPECT_FALSE(Quality::set_master_texture_limit(limit));
    EXPECT_EQ(Quality::master_texture_limit(), 3);
  }
}

}  // namespace
}  // namespace hm::app
