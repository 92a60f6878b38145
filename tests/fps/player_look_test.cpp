// The look: turning and tilting within limits, the sensitivity sliders, and the swipe tutorial step.

#include <string_view>

#include "fps/player_fixture.h"

namespace hm::fps::testing {
namespace {

// Feeds pointer movement to the scripted input and reads back yaw, pitch, the tutorial's counters
// and the log. turn and tilt each move the pointer and step one frame, so the whole change lands
// in that frame. Ten pointer units make one degree at the arena's sensitivity of 1, hence their
// factor of 10. logged_line_starting searches the captured log by prefix, for lines whose ending
// depends on the angle.
bool logged_line_starting(std::string_view prefix) {
  for (const engine::LogLine& line : engine::Log::captured()) {
    if (std::string_view(line.text).starts_with(prefix)) return true;
  }
  return false;
}

class LookTest : public PlayerFixture {
 protected:
  void turn(float degrees) {
    input->move_pointer_by({degrees * 10.0f, 0.0f});
    frame();
  }
  void tilt(float degrees) {
    input->move_pointer_by({0.0f, degrees * 10.0f});
    frame();
  }
};

TEST_F(LookTest, MouseTurnsThePlayerAndTiltsTheCameraWithinItsLimits) {
  start_arena();
  turn(90.0f);
  EXPECT_NEAR(look().yaw(), 90.0f, 1e-3f);
  const engine::Vec3 facing = vitals().transform().forward();
  EXPECT_NEAR(facing.x, 1.0f, 1e-3f) << "turning right faces +X";
  tilt(30.0f);
  EXPECT_NEAR(look().pitch(), 30.0f, 1e-3f);
  const engine::Vec3 view = world.find("Player/MainCamera")->transform().forward();
  EXPECT_GT(view.y, 0.4f) << "a positive pitch looks up";
  // This overshoots the upper limit in a single frame, and the -400 that follows is large enough
  // to cross the range and overshoot the lower one.
  tilt(200.0f);
  EXPECT_FLOAT_EQ(look().pitch(), look().maximum_pitch);
  tilt(-400.0f);
  EXPECT_FLOAT_EQ(look().pitch(), look().minimum_pitch);
}

TEST_F(LookTest, SensitivitySliderValueTwoIsOneToOne) {
  // Stored before the arena is built. 4 / 2 doubles the look, so a 10 degree turn gives 20.
  store.set_float("CamSensitivityHorizontal", 4.0f);
  start_arena();
  turn(10.0f);
  EXPECT_NEAR(look().yaw(), 20.0f, 1e-3f);
}

TEST_F(LookTest, NoLookWhilePaused) {
  start_arena();
  world.clock().set_time_scale(0.0f);
  turn(45.0f);
  EXPECT_FLOAT_EQ(look().yaw(), 0.0f);
}

TEST_F(LookTest, TurningRightPastTwentyThenBackBelowFourteenReleasesTheTutorialZombie) {
  with_tutorial = true;
  start_arena();
  // The yaw runs 19, 25, 15, 10: the first step needs more than 20 and the release less than 14,
  // so 19 and 15 trigger neither.
  turn(19.0f);
  EXPECT_EQ(tutorial().swipe_left_shown, 0);
  turn(6.0f);  // 25 degrees
  EXPECT_EQ(tutorial().swipe_left_shown, 1);
  EXPECT_TRUE(engine::Log::contains("swipe right"));
  EXPECT_TRUE(engine::Log::contains("rotationX25"));
  turn(-10.0f);  // 15 degrees
  EXPECT_EQ(tutorial().released, 0);
  EXPECT_TRUE(engine::Log::contains("rotationX15"));
  turn(-5.0f);  // 10 degrees
  EXPECT_EQ(tutorial().released, 1);
  EXPECT_TRUE(engine::Log::contains("swipe left"));
  // From 10 to 40 and back to 10 crosses both thresholds again.
  turn(30.0f);
  turn(-30.0f);
  EXPECT_EQ(tutorial().swipe_left_shown, 1);
  EXPECT_EQ(tutorial().released, 1) << "each step happens once";
}

TEST_F(LookTest, TurningOnlyLeftNeverReleasesTheTutorial) {
  with_tutorial = true;
  start_arena();
  // An angle wrapped into 0 to 360 would read 330 after the first turn and look like a right turn
  // past 20. Forty turns make -1200 degrees, more than three full circles.
  for (int i = 0; i < 40; ++i) turn(-30.0f);
  EXPECT_EQ(tutorial().swipe_left_shown, 0);
  EXPECT_EQ(tutorial().released, 0);
  EXPECT_FALSE(engine::Log::contains("swipe left"));
}

TEST_F(LookTest, TheTutorialStepIsSkippedOnceTheCutsceneWasSeen) {
  with_tutorial = true;
  store.set_int("cutsecne", 1);
  start_arena();
  // 25 and then 10 degrees would pass both tutorial steps if the stored flag did not switch them
  // off.
  turn(25.0f);
  turn(-15.0f);
  EXPECT_EQ(tutorial().swipe_left_shown + tutorial().released, 0);
  EXPECT_FALSE(logged_line_starting("rotationX"));
  EXPECT_FALSE(logged_line_starting("swipe"));
}

}  // namespace
}  // namespace hm::fps::testing
