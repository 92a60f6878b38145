#include "platform/physics/character_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/physics_fixture.h"

namespace hm::physics {
namespace {

using engine::Vec3;

class CharacterControllerTest : public PhysicsTest {
 protected:
  // A capsule 2 tall, radius 0.5, standing with its feet at `feet`.
  CharacterController& character(const Vec3 feet) {
    engine::GameObject& o = object_at("Player", feet);
    CharacterController& controller = o.add_component<CharacterController>();
    world.step(kFrame);
    return controller;
  }

  // Walks by `per_frame` with a little gravity, as a player script does each frame.
  void walk(CharacterController& controller, const Vec3 per_frame, const int frames) {
    for (int i = 0; i < frames; ++i) {
      controller.move(per_frame + Vec3{0.0f, -0.1f, 0.0f});
      world.step(kFrame);
    }
  }
};

TEST_F(CharacterControllerTest, StandsOnTheGroundAndFallsWhereThereIsNone) {
  floor(5.0f);
  CharacterController& controller = character({0.0f, 1.0f, 0.0f});
  walk(controller, {}, 30);
  EXPECT_TRUE(controller.is_grounded());
  EXPECT_NE(controller.collision_flags() & kCollidedBelow, 0);
  EXPECT_NEAR(controller.transform().position().y, 0.0f, 0.05f);

  controller.transform().set_position({20.0f, 1.0f, 0.0f});
  walk(controller, {}, 10);
  EXPECT_FALSE(controller.is_grounded());
  EXPECT_LT(controller.transform().position().y, 0.0f);
}

TEST_F(CharacterControllerTest, StopsAtAWall) {
  floor();
  static_box("Wall", {0.0f, 1.5f, 3.0f}, {10.0f, 3.0f, 1.0f});
  CharacterController& controller = character({0.0f, 0.0f, 0.0f});
  walk(controller, {0.0f, 0.0f, 0.1f}, 60);
  // The wall's face is at z = 2.5; the capsule's radius keeps its centre 0.5 from it.
  EXPECT_NEAR(controller.transform().position().z, 2.0f, 0.05f);
  EXPECT_LT(controller.transform().position().z, 2.0f);
  EXPECT_NE(controller.collision_flags() & kCollidedSides, 0);
  EXPECT_TRUE(controller.is_grounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallWhenWalkingIntoItAtAnAngle) {
  floor();
  static_box("Wall", {0.0f, 1.5f, 3.0f}, {20.0f, 3.0f, 1.0f});
  CharacterController& controller = character({0.0f, 0.0f, 1.5f});
  walk(controller, {0.1f, 0.0f, 0.1f}, 30);
  const Vec3 at = controller.transform().position();
  EXPECT_LT(at.z, 2.0f);
  EXPECT_GT(at.x, 2.5f);  // most of the sideways part survives the slide
}

struct StepCase {
  float step_height;
  bool climbs;
};

class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsStepsUpToItsStepOffsetAndNoHigher) {
  const StepCase c = GetParam();
  floor();
  static_box("Step", {0.0f, c.step_height * 0.5f, 4.0f}, {10.0f, c.step_height, 4.0f});
  CharacterController& controller = character({0.0f, 0.0f, 0.0f});
  controller.step_offset = 0.3f;
  walk(controller, {0.0f, 0.0f, 0.05f}, 100);
  const Vec3 at = controller.transform().position();
  if (c.climbs) {
    EXPECT_GT(at.z, 3.0f);
    EXPECT_NEAR(at.y, c.step_height, 0.05f);
    EXPECT_TRUE(controller.is_grounded());
  } else {
    EXPECT_LT(at.z, 1.6f);
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.5f, false},
                                           StepCase{1.0f, false}));

// A step met at a slant: the approach angle is measured from the step face's normal, the walk is a
// player's pace (4 units per second). A step within step_offset is climbed however it is met, short
// of walking along it; a higher one still stops the capsule below whatever the angle.
struct SlantCase {
  float degrees;
  float step_height;
  bool climbs;
};

class SlantStepTest : public CharacterControllerTest, public ::testing::WithParamInterface<SlantCase> {};

TEST_P(SlantStepTest, ClimbsAStepMetAtAnAngleAndStillStopsAtATallOne) {
  const SlantCase c = GetParam();
  floor();
  // The face at z = 2, the top from there to z = 30: the walk (16 units) ends on it at any angle.
  static_box("Step", {0.0f, c.step_height * 0.5f, 16.0f}, {60.0f, c.step_height, 28.0f});
  CharacterController& controller = character({0.0f, 0.0f, 0.0f});
  controller.step_offset = 0.3f;
  const float a = c.degrees * engine::kDegToRad;
  const float per_frame = 4.0f * kFrame;
  walk(controller, Vec3{std::sin(a), 0.0f, std::cos(a)} * per_frame, 240);
  const Vec3 at = controller.transform().position();
  if (c.climbs) {
    EXPECT_GT(at.z, 2.5f) << c.degrees << " degrees, step " << c.step_height;
    EXPECT_NEAR(at.y, c.step_height, 0.05f) << c.degrees << " degrees, step " << c.step_height;
    EXPECT_TRUE(controller.is_grounded());
  } else {
    EXPECT_LT(at.z, 1.55f) << c.degrees << " degrees, step " << c.step_height;
    EXPECT_NEAR(at.y, 0.0f, 0.05f) << c.degrees << " degrees, step " << c.step_height;
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlantStepTest,
                         ::testing::Values(SlantCase{0.0f, 0.25f, true}, SlantCase{20.0f, 0.25f, true},
                                           SlantCase{35.0f, 0.25f, true}, SlantCase{50.0f, 0.25f, true},
                                           SlantCase{65.0f, 0.25f, true}, SlantCase{75.0f, 0.25f, true},
                                           SlantCase{30.0f, 0.1f, true}, SlantCase{60.0f, 0.1f, true},
                                           SlantCase{45.0f, 0.29f, true}, SlantCase{70.0f, 0.29f, true},
                                           SlantCase{0.0f, 0.45f, false}, SlantCase{45.0f, 0.45f, false},
                                           SlantCase{70.0f, 0.45f, false}));

TEST_F(CharacterControllerTest, ClimbsAStepWhileTurning) {
  floor();
  static_box("Step", {0.0f, 0.125f, 16.0f}, {60.0f, 0.25f, 28.0f});
  CharacterController& controller = character({0.0f, 0.0f, 0.0f});
  controller.step_offset = 0.3f;
  // The heading swings from 60 degrees right of the face's normal to 60 left over the walk.
  for (int i = 0; i < 120; ++i) {
    const float a = (60.0f - static_cast<float>(i)) * engine::kDegToRad;
    controller.move(Vec3{std::sin(a), 0.0f, std::cos(a)} * (4.0f * kFrame) + Vec3{0.0f, -0.1f, 0.0f});
    world.step(kFrame);
  }
  const Vec3 at = controller.transform().position();
  EXPECT_GT(at.z, 2.5f);
  EXPECT_NEAR(at.y, 0.25f, 0.05f);
}

TEST_F(CharacterControllerTest, WalksUpAGentleSlopeButNotASteepOne) {
  floor();
  // Ramps 10 long rising along +Z whose top face leaves the floor at z = 2: one at 20 degrees, one at 60.
  const auto ramp = [this](const char* name, const float x, const float degrees) {
    const float a = degrees * engine::kDegToRad;
    const Vec3 middle{x, 5.0f * std::sin(a) - 0.1f * std::cos(a),
                      2.0f + 5.0f * std::cos(a) + 0.1f * std::sin(a)};
    BoxCollider& box = static_box(name, middle, {4.0f, 0.2f, 10.0f});
    box.transform().set_rotation(engine::Quat::look_rotation({0.0f, std::sin(a), std::cos(a)}));
  };
  ramp("Gentle", -5.0f, 20.0f);
  ramp("Steep", 5.0f, 60.0f);
  CharacterController& up_gentle = character({-5.0f, 0.0f, -2.0f});
  walk(up_gentle, {0.0f, 0.0f, 0.08f}, 120);
  EXPECT_GT(up_gentle.transform().position().y, 1.5f);
  EXPECT_TRUE(up_gentle.is_grounded());

  CharacterController& up_steep = character({5.0f, 0.0f, -2.0f});
  walk(up_steep, {0.0f, 0.0f, 0.08f}, 120);
  EXPECT_LT(up_steep.transform().position().y, 0.35f);
  EXPECT_LT(up_steep.transform().position().z, 2.5f);
}

}  // namespace
}  // namespace hm::physics
