#include "platform/animation/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace hm::animation {
namespace {

// A curve sampled with the key it remembers from the last time gives the values a fresh search does,
// bit for bit, whichever way the time moves: forward a little, back to the start of a loop, onto a
// key, between keys of the same time, before the first and after the last key, and NaN.
TEST(AnimationCurve, SamplingFromTheRememberedKeyGivesTheValuesAFreshSearchGives) {
  AnimationCurve curve;
  curve.property = CurveProperty::rotation;
  curve.keys = {{0.0f, {0, 0, 0}},   {0.35f, {40, 0, 0}}, {0.5f, {10, 5, 0}},
                {0.5f, {-10, 5, 0}}, {0.7f, {0, 0, 0}},   {1.2f, {3, -2, 1}}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float times[] = {0.0f,  0.016f, 0.2f, 0.35f, 0.36f, 0.5f, 0.5f,  0.6f,  0.7f, 1.19f, 1.2f, 5.0f,
                         0.01f, 0.49f,  0.5f, -1.0f, 0.4f,  nan,  0.45f, 1.25f, 0.0f, 0.69f, 0.71f};
  std::size_t hint = 0;
  for (const float time : times) {
    const engine::Vec3 remembered = curve.evaluate(time, hint);
    const engine::Vec3 fresh = curve.evaluate(time);
    EXPECT_EQ(std::memcmp(&remembered, &fresh, sizeof(engine::Vec3)), 0) << "at " << time;
  }
  const std::size_t wild_hints[] = {0, 3, 6, 7, 1000};
  for (const std::size_t wild : wild_hints) {
    std::size_t h = wild;
    const engine::Vec3 value = curve.evaluate(0.6f, h);
    EXPECT_FLOAT_EQ(value.x, curve.evaluate(0.6f).x) << "hint " << wild;
    EXPECT_EQ(h, 4u) << "hint " << wild;
  }
}

}  // namespace
}  // namespace hm::animation
