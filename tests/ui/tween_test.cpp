/*
 * Tests easing curves and moves that Tween runs on a game object. Tween::move_to() starts a move,
 * world steps of 1/60 s advance it, and an optional callback reports the arrival. Tests count
 * frames to check the position and the callback at known moments, so their numbers depend on the
 * fixture's frame length and on the world's time scale.
 */
#include "platform/ui/tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/require.h"
#include "ui/ui_fixture.h"

namespace hm::ui::testing {
namespace {

class TweenTest : public UiFixture {
 protected:
  engine::GameObject& coin() {
    engine::GameObject& o = world.create_object("Coin");
    o.transform().set_position({100, 100, 0});
    return o;
  }
};

TEST_F(TweenTest, EasingsStartAtZeroEndAtOneAndClampTheirInput) {
  for (const Easing easing :
       {Easing::linear, Easing::ease_in_quad, Easing::ease_out_quad, Easing::ease_in_out_quad}) {
    EXPECT_FLOAT_EQ(ease(easing, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease(easing, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(ease(easing, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(ease(easing, -1.0f), 0.0f);
  }
  // Ease-out is 1 - (1 - t)^2, so halfway in time gives 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(ease(Easing::ease_out_quad, 0.5f), 0.75f);
}

TEST_F(TweenTest, AMoveEasesOutAndArrivesOnTimeInGameTime) {
  engine::GameObject& o = coin();
  int arrivals = 0;
  Tween::move_to(o, {700, 400, 0}, 1.0f, Tween::kDefaultEasing, [&arrivals] { ++arrivals; });
  world.clock().set_time_scale(0.5f);  // 1 s of game time is 2 s of frames
  // At half speed a frame advances game time by 1/120 s, so the one-second move takes 120 frames:
  // 60 here, then 59 that must not arrive, then the last one.
  for (int f = 0; f < 60; ++f) frame();
  // Half the time gone: three quarters of the way with the default ease-out.
  EXPECT_NEAR(o.transform().position().x, 100.0f + 600.0f * 0.75f, 0.5f);
  for (int f = 0; f < 59; ++f) frame();
  EXPECT_EQ(arrivals, 0);
  frame();
  EXPECT_EQ(arrivals, 1);
  EXPECT_FLOAT_EQ(o.transform().position().x, 700.0f);
  EXPECT_FLOAT_EQ(o.transform().position().y, 400.0f);
  EXPECT_FALSE(hm::test::component<Tween>(o).moving());
}

TEST_F(TweenTest, ANewMoveReplacesTheOneUnderWayWithoutItsArrival) {
  engine::GameObject& o = coin();
  int first = 0;
  Tween::move_to(o, {700, 100, 0}, 1.0f, Easing::linear, [&first] { ++first; });
  for (int f = 0; f < 30; ++f) frame();
  Tween* tween = Tween::move_to(o, {100, 500, 0}, 0.5f, Easing::linear);
  // The second move needs 30 frames. With the 30 before it, 70 frames pass, beyond the 60 at which
  // the first move would have arrived, so a callback that was kept would show.
  for (int f = 0; f < 40; ++f) frame();
  EXPECT_EQ(first, 0);
  // The second call reuses the component on the object instead of adding another.
  EXPECT_EQ(o.get_components<Tween>().size(), 1u);
  EXPECT_FLOAT_EQ(tween->target().y, 500.0f);
  EXPECT_FLOAT_EQ(o.transform().position().y, 500.0f);
}

TEST_F(TweenTest, AZeroTimeArrivesAtOnceAndBadInputIsRefused) {
  engine::GameObject& o = coin();
  EXPECT_NE(Tween::move_to(o, {5, 6, 0}, 0.0f), nullptr);
  // No frame has run, so move_to() itself must have set the position.
  EXPECT_FLOAT_EQ(o.transform().position().x, 5.0f);
  EXPECT_EQ(Tween::move_to(o, {NAN, 0, 0}, 1.0f), nullptr);
  EXPECT_EQ(Tween::move_to(o, {1, 0, 0}, std::nanf("")), nullptr);
  EXPECT_TRUE(engine::Log::contains(
      "Tween: refused a move of \"Coin\" to a position or over a time that is not a number"));
  // A refused move leaves the object where the last accepted one put it.
  EXPECT_FLOAT_EQ(o.transform().position().x, 5.0f);
}

TEST_F(TweenTest, AMovingObjectThatIsDestroyedJustStops) {
  engine::GameObject& o = coin();
  int arrivals = 0;
  Tween::move_to(o, {700, 100, 0}, 0.5f, Easing::linear, [&arrivals] { ++arrivals; });
  frame();
  world.destroy(o);
  // The move would have ended after 30 frames, so 60 are enough for a stray arrival to show. The
  // object is not touched again after destroy().
  for (int f = 0; f < 60; ++f) frame();
  EXPECT_EQ(arrivals, 0);
}

}  // namespace
}  // namespace hm::ui::testing
