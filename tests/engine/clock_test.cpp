/*
 * Checks how the clock turns a real frame length into game time and fixed steps, and where it
 * limits them.
 */
#include "platform/engine/clock.h"

#include <gtest/gtest.h>

namespace hm::engine {
namespace {

TEST(Clock, ScaledFrameTimeIsCappedAtAThirdOfASecondBeforeScaling) {
  Clock clock;
  clock.set_time_scale(0.5f);
  clock.advance(1.0f);
  EXPECT_FLOAT_EQ(clock.unscaled_delta_time(), 1.0f);
  // One real second is cut to 1/3 s, then halved to 1/6 s. Scaling first would give 0.5 s, cut to
  // 1/3 s.
  EXPECT_FLOAT_EQ(clock.delta_time(), (1.0f / 3.0f) * 0.5f);
  EXPECT_FLOAT_EQ(clock.time(), (1.0f / 3.0f) * 0.5f);
  EXPECT_FLOAT_EQ(clock.unscaled_time(), 1.0f);
}

TEST(Clock, AHugeTimeScaleCarriesAtMostOneSecondOfGameTimeAFrameAndFiftySteps) {
  Clock clock;
  clock.set_time_scale(1e7f);
  clock.advance(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(clock.delta_time(), Clock::kMaxScaledFrameSeconds);
  int steps = 0;
  for (; clock.begin_step(); clock.end_step()) ++steps;
  // One second of game time holds fifty steps of 0.02 s.
  EXPECT_EQ(steps, 50);
}

TEST(Clock, RefusesTimeScalesThatWouldRunTimeBackwards) {
  Clock clock;
  clock.set_time_scale(-2.0f);
  EXPECT_EQ(clock.time_scale(), 0.0f);
  clock.advance(0.1f);
  EXPECT_EQ(clock.time(), 0.0f);
}

}  // namespace
}  // namespace hm::engine
