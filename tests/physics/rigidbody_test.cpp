/*
 * Runs bodies through the fixture's world and compares their motion with values worked out by
 * hand. Frames last 1/60 s while physics advances in steps of 0.02 s, so tests that count steps go
 * by simulated time rather than frames. Pushes are mostly given after a first step, once the body
 * has joined the simulation, and impulses can then be read back from velocity at once. The two
 * small components move kinematic bodies from fixed_update, the way game scripts would.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics/physics_fixture.h"
#include "platform/physics/physics.h"

namespace hm::physics {
namespace {

using engine::Vec3;

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, ABodyFallsUnderGravityAndComesToRestOnTheFloor) {
  floor();
  Rigidbody& body = ball("Ball", {0.0f, 5.0f, 0.0f});
  run(0.5f);
  // Half a second of free fall from rest: about g t^2 / 2 = 1.2 units down.
  EXPECT_NEAR(body.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.15f);
  // Half a second at 9.81 gives about 4.9 units a second; the looser bound leaves room for step
  // timing.
  EXPECT_LT(body.velocity().y, -4.0f);
  run(4.0f);
  // The floor's top is at 0, so the ball's centre rests at its radius.
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body.velocity().length(), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, WithoutGravityOrWhenKinematicABodyStaysWhereItIs) {
  Rigidbody& floating = ball("Floating", {0.0f, 5.0f, 0.0f});
  floating.use_gravity = false;
  Rigidbody& held = ball("Held", {3.0f, 5.0f, 0.0f});
  held.is_kinematic = true;
  run(1.0f);
  EXPECT_FLOAT_EQ(floating.transform().position().y, 5.0f);
  EXPECT_FLOAT_EQ(held.transform().position().y, 5.0f);
  // Released in mid-air after a second of being held: half a second of fall is about 1.2 units,
  // from 5 to roughly 3.8.
  held.SetKinematic(false);
  run(0.5f);
  EXPECT_LT(held.transform().position().y, 4.0f);
}

// A push mode and mass with the speed gain they should produce.
struct ForceCase {
  ForceMode mode;
  float mass;
  float expected_speed;  // after one physics step of 0.02 s, for a push of 10 along +X
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, EachModeChangesTheVelocityByItsFormula) {
  const ForceCase c = GetParam();
  Rigidbody& body = ball("Ball", {0.0f, 5.0f, 0.0f}, c.mass);
  body.use_gravity = false;
  body.angular_drag = 0.0f;
  world.step(kFrame);  // joins the world before the push
  // The speed gain is measured against this, so whatever the joining step left behind does not
  // count.
  const Vec3 before = body.velocity();
  body.add_force({10.0f, 0.0f, 0.0f}, c.mode);
  // Frames of 1/60 s step physics at 0.02 s: step until exactly one more physics step has run.
  const float start = world.clock().time();
  while (world.clock().time() - start < 0.02f) world.step(kFrame);
  EXPECT_NEAR(body.velocity().x - before.x, c.expected_speed, 1e-3f);
}

// With mass 2 the four modes give four different speeds: force 10 * 0.02 / 2 = 0.1, acceleration
// 0.2, impulse 5 and velocity_change 10. A mass of 1 would make force and acceleration look alike,
// and impulse and velocity_change too.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::force, 2.0f, 10.0f * 0.02f / 2.0f},
                                           ForceCase{ForceMode::acceleration, 2.0f, 10.0f * 0.02f},
                                           ForceCase{ForceMode::impulse, 2.0f, 10.0f / 2.0f},
                                           ForceCase{ForceMode::velocity_change, 2.0f, 10.0f}));

TEST_F(RigidbodyTest, AnExplosionPushesANearBodyHarderThanAFarOneAndNothingBeyondItsRadius) {
  Rigidbody& near = ball("Near", {1.0f, 0.0f, 0.0f});
  Rigidbody& far = ball("Far", {-4.0f, 0.0f, 0.0f});
  Rigidbody& outside = ball("Outside", {0.0f, 0.0f, 6.0f});
  for (Rigidbody* b : {&near, &far, &outside}) b->use_gravity = false;
  // Lets the three bodies join the simulation, so that the velocities below can be read straight
  // after the push.
  world.step(kFrame);
  for (Rigidbody* b : {&near, &far, &outside})
    b->add_explosion_force(100.0f, {}, 5.0f, 0.0f, ForceMode::impulse);
  // Linear falloff: impulse 100 * (1 - d / 5) along the line from the centre, mass 1.
  EXPECT_NEAR(near.velocity().x, 80.0f, 1e-3f);
  // Distance 4 leaves 100 * (1 - 4 / 5) = 20, pointing away from the centre and so along -x.
  EXPECT_NEAR(far.velocity().x, -20.0f, 1e-3f);
  // At distance 6 the body is past the radius of 5, where the falloff would turn negative and pull
  // it inwards; exact zero shows it was skipped.
  EXPECT_EQ(outside.velocity(), Vec3{});
}

TEST_F(RigidbodyTest, TheUpwardsModifierTiltsTheExplosionUpwards) {
  Rigidbody& body = ball("Ball", {3.0f, 0.0f, 0.0f});
  body.use_gravity = false;
  world.step(kFrame);
  body.add_explosion_force(100.0f, {}, 5.0f, 3.0f, ForceMode::impulse);
  // Magnitude from the true distance (3): 40; direction from (0, -3, 0) to the body: 45 degrees up.
  const Vec3 v = body.velocity();
  EXPECT_NEAR(v.length(), 40.0f, 1e-3f);
  // Equal x and y are the 45 degrees: the offset from (0, -3, 0) to (3, 0, 0) is (3, 3, 0).
  EXPECT_NEAR(v.x, v.y, 1e-3f);
}

// Moves its kinematic body a little every physics step, as a moving platform script would.
class Pusher : public engine::Component {
 public:
  // Distance added per physics step, not per second.
  Vec3 step_motion;
  void fixed_update() override {
    // The body must sit on the same object; the pointer is used unchecked.
    Rigidbody* body = game_object().get_component<Rigidbody>();
    body->move_position(transform().position() + step_motion);
  }
};

TEST_F(RigidbodyTest, AKinematicBodyPushesADynamicOneWithoutBeingPushed) {
  floor();
  Rigidbody& pusher = ball("Pusher", {-2.0f, 0.5f, 0.0f});
  pusher.is_kinematic = true;
  pusher.game_object().add_component<Pusher>().step_motion = {0.03f, 0.0f, 0.0f};
  Rigidbody& box = ball("Pushed", {0.0f, 0.5f, 0.0f});
  run(1.0f);  // 50 physics steps
  // The pusher ends at -0.5, exactly where its script sends it, although it met the other ball on
  // the way.
  EXPECT_NEAR(pusher.transform().position().x, -2.0f + 50 * 0.03f, 1e-3f);
  // Two balls of radius 0.5 touch at a centre distance of 1, so a pusher at -0.5 leaves the other
  // at about 0.5 or beyond.
  EXPECT_GT(box.transform().position().x, 0.3f);
}

// Moves and turns its object a little every physics step, as an animated body part is.
class Turner : public engine::Component {
 public:
  Vec3 step_motion;
  // Rotation added per physics step; left at its default it turns nothing.
  engine::Quat step_turn;
  void fixed_update() override {
    // Writes the transform directly instead of calling move_position, so the body's velocity has
    // to be derived from the change of pose.
    transform().set_position_and_rotation(transform().position() + step_motion,
                                          step_turn * transform().rotation());
  }
};

// A kinematic body's velocity is worked out from its last two poses; a body that stops has none.
TEST_F(RigidbodyTest, AKinematicBodyMovedAndTurnedByCodeReportsItsVelocityAndTurnRate) {
  Rigidbody& body = ball("Part", {});
  body.is_kinematic = true;
  auto& turner = body.game_object().add_component<Turner>();
  turner.step_motion = {0.03f, 0.0f, -0.01f};  // per 0.02 s step: 1.5 and -0.5 units a second
  // A tilted unit axis, about (0.447, 0.894, 0), so the turn rate is checked on two components at
  // once and must stay zero on the third.
  const Vec3 axis = Vec3{1.0f, 2.0f, 0.0f}.normalized();
  turner.step_turn = engine::Quat::angle_axis(2.0f, axis);  // 100 degrees a second
  run(0.2f);
  // The turn is set in degrees but angular_velocity reports radians: 100 degrees a second is about
  // 1.745.
  const float rate = 100.0f * 3.14159265f / 180.0f;
  const Vec3 velocity = body.velocity();
  const Vec3 turning = body.angular_velocity();
  EXPECT_NEAR(velocity.x, 1.5f, 1e-3f);
  EXPECT_NEAR(velocity.z, -0.5f, 1e-3f);
  EXPECT_NEAR(turning.x, axis.x * rate, 1e-3f);
  EXPECT_NEAR(turning.y, axis.y * rate, 1e-3f);
  EXPECT_NEAR(turning.z, 0.0f, 1e-3f);
  // Turner keeps running but now writes the same pose each step, so the derived velocities must
  // fall to zero rather than hold their last value.
  turner.step_turn = engine::Quat{};
  turner.step_motion = {};
  run(0.1f);
  EXPECT_NEAR(body.velocity().length(), 0.0f, 1e-4f);
  EXPECT_NEAR(body.angular_velocity().length(), 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsABodyUprightWhenPushedOffCentre) {
  floor();
  Rigidbody& body = ball("Ball", {0.0f, 0.5f, 0.0f});
  body.freeze_rotation = true;
  run(0.2f);
  // A turning impulse strong enough to spin a free ball visibly; with rotation frozen it must
  // leave no trace.
  body.add_torque({0.0f, 50.0f, 0.0f}, ForceMode::impulse);
  body.add_force({5.0f, 0.0f, 0.0f}, ForceMode::impulse);
  run(0.5f);
  // Compared exactly, since a frozen body should gain no spin at all, not merely a small one.
  EXPECT_EQ(body.angular_velocity(), Vec3{});
  EXPECT_NEAR(engine::angle_between(body.transform().rotation(), engine::Quat{}), 0.0f, 1e-3f);
  // The freeze covers rotation alone: the 5 units a second from the push still carry the ball
  // along x.
  EXPECT_GT(body.transform().position().x, 0.5f);
}

TEST_F(RigidbodyTest, ABodyAtRestFallsAsleepAndAPushWakesIt) {
  floor();
  Rigidbody& body = ball("Ball", {0.0f, 0.5f, 0.0f});
  // Long enough for the ball to settle and be put to sleep.
  run(4.0f);
  EXPECT_TRUE(body.is_sleeping());
  body.add_force({0.0f, 0.0f, 3.0f}, ForceMode::impulse);
  // Checked before any further step, so the push itself has to wake the body.
  EXPECT_FALSE(body.is_sleeping());
  run(0.2f);
  EXPECT_GT(body.transform().position().z, 0.2f);
}

TEST_F(RigidbodyTest, CodeThatMovesADynamicBodyPlacesIt) {
  floor();
  Rigidbody& body = ball("Ball", {0.0f, 0.5f, 0.0f});
  run(0.5f);
  // Written to the transform of a body the simulation is moving; the new position must win over
  // the simulated one.
  body.transform().set_position({10.0f, 3.0f, 0.0f});
  run(0.1f);
  EXPECT_NEAR(body.transform().position().x, 10.0f, 1e-3f);
  // Still dynamic after the move: a tenth of a second of fall takes it about 0.05 below 3.
  EXPECT_LT(body.transform().position().y, 3.0f);
}

TEST_F(RigidbodyTest, NonFinitePushesAndPlacementsAreIgnored) {
  floor();
  Rigidbody& body = ball("Ball", {0.0f, 0.5f, 0.0f});
  BoxCollider& wall = static_box("Wall", {5.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f});
  // Lets both objects enter the simulation with good values before the bad ones arrive.
  run(0.2f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  body.add_force({nan, 0.0f, 0.0f});
  body.add_force({inf, 0.0f, 0.0f}, ForceMode::impulse);
  body.set_velocity({0.0f, nan, 0.0f});
  // The two explosion calls cover a NaN strength and an infinite radius.
  body.add_explosion_force(nan, {}, 5.0f);
  body.add_explosion_force(10.0f, {}, inf);
  // Mass is a plain field, so the bad value is stored here and has to be caught when the
  // simulation takes it up.
  body.mass = nan;
  wall.transform().set_position({nan, 0.0f, 0.0f});
  run(0.5f);
  const Vec3 at = body.transform().position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  // Still resting on the floor at its radius, so the bad values neither threw the ball off nor
  // dropped it through.
  EXPECT_NEAR(at.y, 0.5f, 0.05f);
  // Back to a finite place: the wall must have survived the NaN position and be found again once a
  // step has run.
  wall.transform().set_position({5.0f, 1.0f, 0.0f});
  RaycastHit hit;
  world.step(kFrame);
  ASSERT_TRUE(Physics::raycast({0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, hit));
  EXPECT_EQ(hit.collider, &wall);
}

TEST_F(RigidbodyTest, AColliderOnAChildMovesWithTheBodyAbove) {
  floor();
  engine::GameObject& root = object_at("Crate", {0.0f, 3.0f, 0.0f});
  Rigidbody& body = root.add_component<Rigidbody>();
  // The body is on the root and the collider on the child, so the ball comes to rest at 0.5 only
  // if the child's shape is attached to the body above it.
  engine::GameObject& part = world.create_object("Part", &root);
  part.transform().set_local_position({0.0f, 0.0f, 0.0f});
  part.add_component<SphereCollider>();
  run(3.0f);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(part.get_component<SphereCollider>()->attached_rigidbody(), &body);
}

}  // namespace
}  // namespace hm::physics
