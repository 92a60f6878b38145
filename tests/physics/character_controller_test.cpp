#include "platform/physics/character_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// Steps met at a slant, as the player's capsule meets them (radius 0.4, step offset 0.35) at a walk
// (4 units per second): one step with a deep top, and flights of shallow treads, whose boxes are what
// the physics' default ray misjudged near their edges. The approach angle is measured from the faces'
// normal. Whatever the angle, a step within the step offset is climbed, and a higher one stops the
// capsule below.
struct SlantCase {
  float degrees;
  float riser;  // height of each step
  float tread;  // depth of each step but the last, whose top runs on to z = 40
  int steps;
  bool climbs;
};

class SlantStepTest : public CharacterControllerTest, public ::testing::WithParamInterface<SlantCase> {};

TEST_P(SlantStepTest, ClimbsStepsMetAtAnAngleAndStillStopsAtATallOne) {
  const SlantCase c = GetParam();
  floor();
  // The first face at z = 2; each step is a box from the floor up to its top, as level boxes are.
  for (int k = 0; k < c.steps; ++k) {
    const float top = c.riser * static_cast<float>(k + 1);
    const float front = 2.0f + c.tread * static_cast<float>(k);
    const float back = k + 1 == c.steps ? 40.0f : front + c.tread;
    static_box("Step", {0.0f, top * 0.5f, (front + back) * 0.5f}, {80.0f, top, back - front});
  }
  CharacterController& controller = character({0.0f, 0.0f, 0.0f});
  controller.radius = 0.4f;
  controller.step_offset = 0.35f;
  const float a = c.degrees * engine::kDegToRad;
  walk(controller, Vec3{std::sin(a), 0.0f, std::cos(a)} * (4.0f * kFrame), 360);
  const Vec3 at = controller.transform().position();
  const std::string what = std::to_string(c.degrees) + " degrees, " + std::to_string(c.steps) + " steps of " +
                           std::to_string(c.riser) + " by " + std::to_string(c.tread);
  if (c.climbs) {
    EXPECT_NEAR(at.y, c.riser * static_cast<float>(c.steps), 0.05f) << what;
    EXPECT_TRUE(controller.is_grounded()) << what;
  } else {
    EXPECT_NEAR(at.y, 0.0f, 0.05f) << what;
    EXPECT_LT(at.z, 1.65f) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Angles, SlantStepTest,
    ::testing::Values(SlantCase{0.0f, 0.25f, 1.0f, 1, true}, SlantCase{35.0f, 0.25f, 1.0f, 1, true},
                      SlantCase{65.0f, 0.3f, 1.0f, 1, true}, SlantCase{0.0f, 0.25f, 0.3f, 6, true},
                      SlantCase{10.0f, 0.25f, 0.3f, 6, true}, SlantCase{30.0f, 0.2f, 0.3f, 6, true},
                      SlantCase{45.0f, 0.3f, 0.3f, 6, true}, SlantCase{60.0f, 0.15f, 0.25f, 6, true},
                      SlantCase{20.0f, 0.3f, 0.5f, 6, true}, SlantCase{50.0f, 0.25f, 0.5f, 6, true},
                      SlantCase{0.0f, 0.45f, 1.0f, 1, false}, SlantCase{45.0f, 0.45f, 0.3f, 6, false},
                      SlantCase{70.0f, 0.45f, 1.0f, 1, false}));

TEST_F(CharacterControllerTest, ClimbsAFlightOfStepsWhileTurning) {
  floor();
  for (int k = 0; k < 6; ++k) {
    const float top = 0.25f * static_cast<float>(k + 1);
    const float front = 2.0f + 0.3f * static_cast<float>(k);
    const float back = k == 5 ? 40.0f : front + 0.3f;
    static_box("Step", {0.0f, top * 0.5f, (front + back) * 0.5f}, {80.0f, top, back - front});
  }
  CharacterController& controller = character({0.0f, 0.0f, 0.0f});
  controller.radius = 0.4f;
  controller.step_offset = 0.35f;
  // The heading swings from 50 degrees right of the faces' normal to 50 left over the walk.
  for (int i = 0; i < 200; ++i) {
    const float a = (50.0f - 0.5f * static_cast<float>(i)) * engine::kDegToRad;
    controller.move(Vec3{std::sin(a), 0.0f, std::cos(a)} * (4.0f * kFrame) + Vec3{0.0f, -0.1f, 0.0f});
    world.step(kFrame);
  }
  EXPECT_NEAR(controller.transform().position().y, 1.5f, 0.05f);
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
