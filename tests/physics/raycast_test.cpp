/*
 * Exercises the scene queries, raycast and overlap_sphere, against small scenes laid out mostly
 * along the +z axis. Expected distances follow from the geometry: a box's near face lies half its
 * depth before its centre, a ball's surface its radius before it. Several tests query before the
 * world has stepped, or change the scene between two queries of one frame, so the results depend
 * on queries picking up pending additions and removals. The filter cases run one fixed scene
 * through different lengths, layer masks and trigger settings.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "physics/physics_fixture.h"
#include "platform/physics/physics.h"

namespace hm::physics {
namespace {

using engine::Vec3;

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, ARayReportsTheNearestColliderWithPointNormalAndDistance) {
  // The farther box is created first, so returning the first collider made would fail the test.
  static_box("Far", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f});
  BoxCollider& near = static_box("Near", {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f});
  RaycastHit hit;
  // The direction has length 2, yet the distance expected below is 4, the near face at 5 - 1:
  // distances are in world units, not multiples of the direction vector.
  ASSERT_TRUE(Physics::raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, hit));
  EXPECT_EQ(hit.collider, &near);
  EXPECT_EQ(hit.object, &near.game_object());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(RaycastTest, ARayReportsTheBodyOfADynamicCollider) {
  Rigidbody& body = ball("Ball", {0.0f, 0.0f, 3.0f});
  body.use_gravity = false;
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({}, {0.0f, 0.0f, 1.0f}, hit));
  EXPECT_EQ(hit.rigidbody, &body);
  // Centre at 3 less the ball's radius of 0.5.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

// One combination of query filters and the object it should let the ray reach.
struct RayCase {
  const char* what;
  float max_distance;
  LayerMask mask;
  TriggerQuery triggers;
  const char* expected;  // name of the object hit, or "" for none
};

class RayFilterTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayFilterTest, LengthMaskAndTriggersDecideWhatARayCanHit) {
  const RayCase c = GetParam();
  // Near faces along the ray are at 1.75 for the trigger, 3.75 for Layer8 and 5.75 for Default, so
  // each filter that removes an object exposes the one behind it.
  trigger_box("Trigger", {0.0f, 0.0f, 2.0f}, {2.0f, 2.0f, 0.5f});
  static_box("Layer8", {0.0f, 0.0f, 4.0f}, {2.0f, 2.0f, 0.5f}).game_object().set_layer(8);
  static_box("Default", {0.0f, 0.0f, 6.0f}, {2.0f, 2.0f, 0.5f});
  RaycastHit hit;
  const bool found = Physics::raycast({}, {0.0f, 0.0f, 1.0f}, hit, c.max_distance, c.mask, c.triggers);
  // The name is read only after a hit, since a miss leaves no object to ask; a miss becomes the
  // empty string used in the table.
  EXPECT_EQ(found ? hit.object->name() : std::string(), c.expected) << c.what;
}

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// The two finite lengths bracket Layer8's near face at 3.75: 3.0 stops short of it and 3.8 just
// reaches it. The 3.0 ray does cross the trigger at 1.75, but that case ignores triggers.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayFilterTest,
    ::testing::Values(
        RayCase{"triggers are passed by default", kUnlimited, kAllLayers, TriggerQuery::ignore, "Layer8"},
        RayCase{"triggers hit when asked", kUnlimited, kAllLayers, TriggerQuery::collide, "Trigger"},
        RayCase{"a mask without layer 8 passes it", kUnlimited, ~layer_bit(8), TriggerQuery::ignore,
                "Default"},
        RayCase{"a mask of layer 8 only", kUnlimited, layer_bit(8), TriggerQuery::collide, "Layer8"},
        RayCase{"too short to reach anything solid", 3.0f, kAllLayers, TriggerQuery::ignore, ""},
        RayCase{"just long enough", 3.8f, kAllLayers, TriggerQuery::ignore, "Layer8"},
        RayCase{"an empty mask hits nothing", kUnlimited, 0u, TriggerQuery::collide, ""}));

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesOutOfItToWhatLiesBeyond) {
  // A weapon ray from the camera starts inside the player's own colliders.
  static_box("Player", {}, {1.0f, 2.0f, 1.0f});
  // A second collider around the origin, so the ray has to leave two overlapping shapes, the box
  // at z = 0.5 and the sphere at z = 0.3, before reaching the target at 4.5.
  engine::GameObject& head = object_at("Head", {0.0f, 0.0f, 0.0f});
  head.add_component<SphereCollider>().radius = 0.3f;
  static_box("Target", {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 1.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({}, {0.0f, 0.0f, 1.0f}, hit));
  EXPECT_EQ(hit.object->name(), "Target");
}

TEST_F(RaycastTest, BadRaysFindNothing) {
  static_box("Wall", {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f});
  RaycastHit hit;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In order: a zero direction, a NaN direction, a NaN origin and a negative length. The wall
  // stands in the way of +z rays, so an input that slipped through could hit it.
  EXPECT_FALSE(Physics::raycast({}, {}, hit));
  EXPECT_FALSE(Physics::raycast({}, {nan, 0.0f, 1.0f}, hit));
  EXPECT_FALSE(Physics::raycast({nan, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
  EXPECT_FALSE(Physics::raycast({}, {0.0f, 0.0f, 1.0f}, hit, -1.0f));
  // The same hit is passed to all four calls, so this also shows that a failed cast does not fill
  // in a collider.
  EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(RaycastTest, ARaySeesAColliderMovedByCodeInAnEarlierFrame) {
  BoxCollider& wall = static_box("Wall", {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({}, {0.0f, 0.0f, 1.0f}, hit));
  wall.transform().set_position({0.0f, 0.0f, 8.0f});
  // The move is made through the transform, and this step gives the physics side a frame in which
  // to take it over. The near face then lies at 8 - 1 = 7.
  world.step(kFrame);
  ASSERT_TRUE(Physics::raycast({}, {0.0f, 0.0f, 1.0f}, hit));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
}

TEST_F(RaycastTest, ABodyClonedAfterAnEarlierQueryOfTheFrameIsSeenAtOnce) {
  static_box("Far", {0.0f, 0.0f, 20.0f}, {2.0f, 2.0f, 2.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({}, {0.0f, 0.0f, 1.0f}, hit));
  // Added after a query has already run and with no step in between; its surface at 3.5 is in
  // front of the far box's face at 19.
  Rigidbody& body = ball("Grenade", {0.0f, 0.0f, 4.0f});
  ASSERT_TRUE(Physics::raycast({}, {0.0f, 0.0f, 1.0f}, hit));
  EXPECT_EQ(hit.rigidbody, &body);
}

// A shotgun's pellets in one frame: the first takes a limb off (its collider goes at once), the next
// cast into the same body must meet the body as it now stands, not the part's freed shape.
TEST_F(RaycastTest, APartRemovedFromABodyIsNotHitByALaterQueryOfTheSameFrame) {
  engine::GameObject& zombie = object_at("Zombie", {0.0f, 0.0f, 0.0f});
  Rigidbody& body = zombie.add_component<Rigidbody>();
  body.use_gravity = false;
  // Kinematic, so the step below cannot shift the parts and the distances stay exact.
  body.is_kinematic = true;
  const auto part = [&](const std::string& name, const float z) -> BoxCollider& {
    engine::GameObject& o = object_at(name, {0.0f, 0.0f, z});
    // Parented after being placed; the zombie sits at the origin unrotated, so the part's local
    // and world positions agree. The collider is added last, when the body is already above it.
    o.transform().set_parent(&zombie);
    BoxCollider& box = o.add_component<BoxCollider>();
    box.size = {1.0f, 1.0f, 1.0f};
    return box;
  };
  part("Arm", 3.0f);
  BoxCollider& torso = part("Torso", 5.0f);
  world.step(kFrame);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({}, {0.0f, 0.0f, 1.0f}, hit));
  ASSERT_EQ(hit.object->name(), "Arm");
  // The object goes at once, so the pointers in hit are stale from here until the next cast
  // overwrites them.
  world.destroy_now(*hit.object);
  ASSERT_TRUE(Physics::raycast({}, {0.0f, 0.0f, 1.0f}, hit));
  EXPECT_EQ(hit.collider, &torso);
  // The torso's centre at 5 less half its depth of 1.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, OverlapSphereFindsEveryColliderItTouchesTriggersIncluded) {
  BoxCollider& inside = static_box("Inside", {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  // Its centre is 2.5 away, beyond the 2.2 radius, but its nearest face is at 2.0: touching
  // counts, not the centre. The ball at -2.5 with radius 0.5 is the same case.
  BoxCollider& trigger = trigger_box("Trigger", {0.0f, 2.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
  Rigidbody& body = ball("Ball", {-2.5f, 0.0f, 0.0f});
  body.use_gravity = false;
  static_box("Outside", {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  // Spans y from -1.5 to -0.5, well inside the sphere, so the mask alone keeps it out.
  static_box("OtherLayer", {0.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}).game_object().set_layer(3);
  // Starts with a stale entry; the size of 3 below holds only if the query clears the vector
  // first.
  std::vector<Collider*> found{nullptr};
  Physics::overlap_sphere({}, 2.2f, found, ~layer_bit(3));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_NE(std::find(found.begin(), found.end(), &inside), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), &trigger), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), body.game_object().get_component<SphereCollider>()),
            found.end());
  // A negative radius finds nothing, and must still empty the previous results.
  Physics::overlap_sphere({}, -1.0f, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace hm::physics
