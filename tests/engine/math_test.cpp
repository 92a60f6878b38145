#include "platform/engine/math.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/random.h"

namespace hm::engine {
namespace {

void expect_near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Math, EulerTurnsAboutZThenXThenY) {
  // Each single-axis turn in the left-handed frame.
  expect_near(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
  expect_near(Quat::euler(90, 0, 0) * Vec3::forward(), -Vec3::up());
  expect_near(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
  // Z first, then X, then Y: right -> up (Z 90) -> forward (X 90) -> right (Y 90).
  expect_near(Quat::euler(90, 90, 90) * Vec3::right(), Vec3::right());
}

TEST(Math, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 0}, {0, 0, 300}};
  for (const Vec3 angles : cases) {
    const Quat q = Quat::euler(angles);
    const Quat back = Quat::euler(q.euler_angles());
    EXPECT_LT(angle_between(q, back), 0.01f) << angles.x << " " << angles.y << " " << angles.z;
  }
}

TEST(Math, EulerIsTheProductOfItsAxisTurnsBitForBit) {
  // Animation and saved scenes rely on Euler turns giving the same floats as the axis turns they
  // are made of: zero and negative zero angles, one axis, all three, and turns past a full circle.
  const Vec3 cases[] = {{0, 0, 0},        {-0.0f, 0, 0},       {0, -0.0f, -0.0f}, {25, 0, 0},
                        {-40, 0, 0},      {0, 0, -20},         {0, 90, 0},        {12.5f, -7, 3},
                        {-80, 200, -359}, {720, -0.0f, 1e-6f}, {1e-30f, 0, 0},    {180, 180, 180}};
  for (const Vec3 angles : cases) {
    const Quat expected = Quat::angle_axis(angles.y, Vec3::up()) * Quat::angle_axis(angles.x, Vec3::right()) *
                          Quat::angle_axis(angles.z, Vec3::forward());
    const Quat q = Quat::euler(angles);
    EXPECT_EQ(std::memcmp(&q, &expected, sizeof(Quat)), 0) << angles.x << " " << angles.y << " " << angles.z;
  }
}

TEST(Math, LookRotationPointsForwardAtTheTarget) {
  const Vec3 direction = Vec3{1, 1, -2}.normalized();
  const Quat q = Quat::look_rotation(direction);
  expect_near(q * Vec3::forward(), direction);
  EXPECT_GT((q * Vec3::up()).y, 0.0f);
}

TEST(Random, RangesKeepTheirBoundsAndTheSeedRepeats) {
  Random a(7);
  Random b(7);
  for (int i = 0; i < 1000; ++i) {
    const int n = a.range(3, 6);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 6);
    EXPECT_EQ(n, b.range(3, 6));
    const float f = a.range(-1.0f, 1.0f);
    b.range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    EXPECT_LE(a.inside_unit_circle().length(), 1.0f + 1e-6f);
    b.inside_unit_circle();
  }
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(5, 2), 5);
  // The full int range must not overflow.
  const int wide = a.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, PerlinNoiseStaysInTheUnitIntervalAndIsSmooth) {
  for (float x = -50.0f; x < 50.0f; x += 0.37f) {
    const float v = Random::perlin_noise(x, x * 0.5f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    EXPECT_LT(std::fabs(Random::perlin_noise(x + 0.001f, x * 0.5f) - v), 0.01f);
  }
  EXPECT_EQ(Random::perlin_noise(1e30f, 2.0f), Random::perlin_noise(1e30f, 2.0f));
}

}  // namespace
}  // namespace hm::engine
