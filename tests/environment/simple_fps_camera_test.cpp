// The desktop test camera: the mouse turns the body and tilts the camera within its limits, the
// move axes walk a fixed step per frame, and the shift keys slow and restore time.

#include <gtest/gtest.h>

#include <cmath>

#include "ambient_fixture.h"
#include "environment/simpleFPSCamera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"

namespace hm::game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Sets up a body with the camera as its child and drives both with scripted mouse and key input,
// one world step at a time. Yaw and walking act on the body, tilt on the camera's own local
// rotation, and the shift keys on the world clock's time scale. Tests read the camera's rotation
// fields next to the transforms to check that the two agree.
class TestCamera : public testing::AmbientWorld {
 protected:
  TestCamera() {
    body = &world.create_object("Body");
    camera = &world.create_object("Eye", body).add_component<simpleFPSCamera>();
  }

  GameObject* body = nullptr;
  simpleFPSCamera* camera = nullptr;
};

TEST_F(TestCamera, PitchStaysWithinTheDefaultSixtyDegrees) {
  // The second pass starts at the limit the first one reached, so the tilt has to cross the full
  // range to the opposite limit.
  for (const float pixels : {400.0f, -400.0f}) {
    for (int i = 0; i < 30; ++i) {
      script->move_pointer_by({0.0f, pixels});
      frame();
    }
    EXPECT_NEAR(std::fabs(camera->rotationY), 60.0f, 1e-3f);
    // The local x angle is the negative of rotationY. The remainder absorbs full turns: a tilt of
    // 60 may read back as 300, and 300 + 60 = 360 counts as 0.
    EXPECT_NEAR(std::remainder(camera->transform().local_euler_angles().x + camera->rotationY, 360.0f), 0.0f,
                1e-2f);
  }
}

TEST_F(TestCamera, CrossedLimitsHoldTheTiltAtTheLowerOne) {
  camera->minimumY = -10.0f;  // a floor of +10 degrees
  camera->maximumY = 5.0f;
  // The tilt starts at 0, below the floor of 10, and is raised to 10 even though that exceeds the
  // maximum of 5.
  frame();
  EXPECT_NEAR(camera->rotationY, 10.0f, 1e-4f);
}

TEST_F(TestCamera, TheYawIsReadFromTheBodySoOtherTurnsAreKept) {
  body->transform().set_local_euler_angles({0.0f, 30.0f, 0.0f});
  // No mouse movement here: a camera that kept its own yaw total would turn the body back to 0.
  frame();
  EXPECT_NEAR(camera->rotationX, 30.0f, 1e-3f);
  EXPECT_NEAR(body->transform().local_euler_angles().y, 30.0f, 1e-3f);
}

TEST_F(TestCamera, BothShiftKeysInOneFrameEndAtFullSpeedLoggingShiftThenUnshift) {
  script->press(input::Key::left_shift);
  script->press(input::Key::right_shift);
  frame();
  EXPECT_EQ(world.clock().time_scale(), 1.0f);
  const auto& lines = engine::Log::captured();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "shift");
  EXPECT_EQ(lines[1].text, "unshift");
}

TEST_F(TestCamera, LeftShiftSlowsTimeToAFifth) {
  frame_pressing(input::Key::left_shift);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.2f);
}

TEST_F(TestCamera, TheBodyWalksATenthOfAUnitPerFrameWhateverTheFrameTime) {
  body->transform().set_local_euler_angles({0.0f, 90.0f, 0.0f});  // facing +X
  script->press(input::Key::w);
  world.step(1.0f / 60.0f);
  const Vec3 after_short = body->transform().position();
  // A step six times as long with the key still held must add the same 0.1.
  world.step(1.0f / 10.0f);
  const Vec3 after_long = body->transform().position();
  EXPECT_NEAR(after_short.x, 0.1f, 1e-4f);
  EXPECT_NEAR(after_long.x - after_short.x, 0.1f, 1e-4f);
  EXPECT_NEAR(after_long.z, 0.0f, 1e-4f);
}

TEST_F(TestCamera, WithoutAParentItDoesNothing) {
  auto& lone = world.create_object("Lone").add_component<simpleFPSCamera>();
  frame();
  EXPECT_EQ(lone.rotationY, 0.0f);
}

}  // namespace
}  // namespace hm::game
