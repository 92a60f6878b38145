/*
 * Checks the bot's aiming arithmetic: the yaw and pitch error from a look direction to a target,
 * the stick lean that corrects it, and the angular size of a head. Angles are in degrees, with
 * right and up positive.
 */
#include "bot/aim.h"

#include <gtest/gtest.h>

namespace hm::bot {
namespace {

using engine::Vec3;

struct AimCase {
  const char* what;
  Vec3 look;
  Vec3 target;
  float yaw;
  float pitch;
};

TEST(Aim, TheErrorIsTheTurnRightAndTheTiltUpThatBringTheTargetUnderTheCrosshair) {
  const Vec3 eye{0.0f, 1.6f, 0.0f};
  // With +z ahead, +x is to the right. In the wrap case the look is at 180 and the target at about
  // -174.3 degrees; the plain difference of -354.3 must come out as 5.7.
  const AimCase cases[] = {
      {"straight ahead", {0, 0, 1}, {0, 1.6f, 10}, 0.0f, 0.0f},
      {"to the right", {0, 0, 1}, {10, 1.6f, 10}, 45.0f, 0.0f},
      {"to the left", {0, 0, 1}, {-10, 1.6f, 10}, -45.0f, 0.0f},
      {"above", {0, 0, 1}, {0, 11.6f, 10}, 0.0f, 45.0f},
      {"behind, turning the short way", {1, 0, 0}, {-10, 1.6f, -0.1f}, 179.4f, 0.0f},
      {"across the wrap", {0, 0, -1}, {-1, 1.6f, -10}, 5.7f, 0.0f},
  };
  for (const AimCase& c : cases) {
    const AimError error = aim_error(eye, c.look, c.target);
    EXPECT_NEAR(error.yaw, c.yaw, 0.1f) << c.what;
    EXPECT_NEAR(error.pitch, c.pitch, 0.1f) << c.what;
  }
}

TEST(Aim, TheStickLeansInProportionAndSaturates) {
  // Ten degrees of error is full lean, so 5 gives 0.5; beyond that the stick stays at 1 or -1.
  EXPECT_FLOAT_EQ(look_stick({5.0f, -2.5f}).x, 0.5f);
  EXPECT_FLOAT_EQ(look_stick({5.0f, -2.5f}).y, -0.25f);
  EXPECT_FLOAT_EQ(look_stick({90.0f, -90.0f}).x, 1.0f);
  EXPECT_FLOAT_EQ(look_stick({90.0f, -90.0f}).y, -1.0f);
}

TEST(Aim, AHeadLooksSmallerFartherAway) {
  EXPECT_NEAR(angular_radius(0.15f, 10.0f), 0.86f, 0.01f);
  EXPECT_GT(angular_radius(0.15f, 2.0f), angular_radius(0.15f, 10.0f));
  EXPECT_FLOAT_EQ(angular_radius(0.15f, 0.1f), 90.0f);  // inside it
}

}  // namespace
}  // namespace hm::bot
