/*
 * Checks when triggers and collisions report an enter, a stay or an exit, who hears it and what
 * the report carries. Tests attach ContactRecorder components, move bodies through their
 * transforms or let them fall, run the physics and read the recorders' counts, last contact and
 * log. TriggerTest adds a fixed zone at the origin and walkers to put into it, while the
 * ContactTest cases deal with solid contacts, ignored pairs and 2D boxes. Counts add up over a
 * test, so a later total includes the earlier events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/physics_fixture.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"

namespace hm::physics {
namespace {

using engine::Vec3;

using ContactTest = PhysicsTest;

// A kinematic ball walked along X through a trigger 2 wide at the origin.
struct Walker {
  // Both pointers lead to components of one object in the world and must not be used once that
  // object is destroyed.
  Rigidbody* body;
  ContactRecorder* recorder;
};

class TriggerTest : public PhysicsTest {
 protected:
  // Made before the test body runs and reaching from -1 to 1 on each axis. This refers to the
  // recorder on the zone's object, so it dangles after a test destroys the zone; from then on read
  // the other party's recorder.
  ContactRecorder& zone =
      trigger_box("Zone", {}, {2.0f, 2.0f, 2.0f}).game_object().add_component<ContactRecorder>();

  Walker walker(const std::string& name, const Vec3 position) {
    Rigidbody& body = ball(name, position);
    // Kinematic, so it does not fall and stays where a test puts it.
    body.is_kinematic = true;
    return {&body, &body.game_object().add_component<ContactRecorder>()};
  }

  // Jumps straight to the new place, also resetting y and z to 0, without passing through what
  // lies between. The run afterwards gives the physics time to notice.
  void place(const Walker& w, const float x) {
    w.body->transform().set_position({x, 0.0f, 0.0f});
    run(0.1f);
  }
};

TEST_F(TriggerTest, WalkingInAndOutGivesOneEnterOneExitAndStaysBetweenToBothParties) {
  const Walker w = walker("Walker", {-5.0f, 0.0f, 0.0f});
  run(0.1f);
  EXPECT_EQ(zone.trigger_enters, 0);
  place(w, 0.0f);
  EXPECT_EQ(zone.trigger_enters, 1);
  EXPECT_EQ(w.recorder->trigger_enters, 1);
  EXPECT_EQ(zone.last_other_name, "Walker");
  EXPECT_EQ(zone.last.body.get(), w.body);
  EXPECT_EQ(w.recorder->last_other_name, "Zone");
  // The zone has no Rigidbody, so the walker is told of a collider without a body, while the zone
  // is told of the walker's body.
  EXPECT_TRUE(w.recorder->last.body.id().is_null());
  // Remembered so that moving from 0 to 0.5, still inside, can be shown to add stays without a
  // second enter.
  const int stays = zone.trigger_stays;
  place(w, 0.5f);
  EXPECT_GT(zone.trigger_stays, stays);
  EXPECT_EQ(zone.trigger_enters, 1);
  place(w, 5.0f);
  EXPECT_EQ(zone.trigger_exits, 1);
  EXPECT_EQ(w.recorder->trigger_exits, 1);
  place(w, 0.0f);
  EXPECT_EQ(zone.trigger_enters, 2);
  // Triggers call the volume first, then what entered it.
  EXPECT_EQ(zone.log.front(), "enter Walker");
  EXPECT_EQ(zone.collision_enters + w.recorder->collision_enters, 0);
}

// Stays go only where some component acts on them; one on the body above the collider still hears
// them when the volume itself has no listener.
TEST_F(TriggerTest, StaysReachAListenerOnTheBodyAboveTheColliderWhenTheVolumeHasNone) {
  trigger_box("Quiet", {10.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
  engine::GameObject& root = object_at("Cart", {5.0f, 0.0f, 0.0f});
  root.add_component<Rigidbody>().is_kinematic = true;
  auto& listener = root.add_component<ContactRecorder>();
  // The collider sits on the child, and the Rigidbody and the listener on the parent, so a report
  // has to travel up to the body to be heard.
  world.create_object("Wheel", &root).add_component<SphereCollider>();
  run(0.1f);
  root.transform().set_position({10.0f, 0.0f, 0.0f});
  run(0.5f);
  EXPECT_EQ(listener.trigger_enters, 1);
  // More than 10 in half a second shows that stays keep coming and are not sent just once.
  EXPECT_GT(listener.trigger_stays, 10);
  EXPECT_EQ(listener.last_other_name, "Quiet");
}

TEST_F(TriggerTest, StaticCollidersDoNotSetOffStaticTriggers) {
  // The crate lies wholly inside the zone, but neither of them has a Rigidbody, so the overlap is
  // not reported.
  static_box("Crate", {}, {1.0f, 1.0f, 1.0f});
  run(0.2f);
  EXPECT_EQ(zone.trigger_enters, 0);
}

TEST_F(TriggerTest, ACharacterControllerSetsOffTriggers) {
  // The position is the capsule's feet: at y = -1 a capsule 2 tall has its middle at 0, level with
  // the zone.
  engine::GameObject& player = object_at("Player", {-5.0f, -1.0f, 0.0f});
  CharacterController& controller = player.add_component<CharacterController>();
  auto& recorder = player.add_component<ContactRecorder>();
  run(0.1f);
  for (int i = 0; i < 60; ++i) {  // from x = -5 to x = 7, through the zone
    controller.move({0.2f, 0.0f, 0.0f});
    world.step(kFrame);
  }
  EXPECT_EQ(zone.trigger_enters, 1);
  EXPECT_EQ(zone.trigger_exits, 1);
  // The controller is itself the collider named in the contact.
  EXPECT_EQ(zone.last.collider.get(), &controller);
  EXPECT_EQ(recorder.trigger_enters, 1);
}

TEST_F(TriggerTest, ATriggerCarriedByThePlayerMeetsBodiesButNotWallsOrThePlayer) {
  static_box("Wall", {0.0f, 0.0f, 3.0f}, {4.0f, 2.0f, 0.5f});
  engine::GameObject& player = object_at("Player", {0.0f, -1.0f, 2.0f});
  player.add_component<CharacterController>();
  engine::GameObject& sense = world.create_object("Sense", &player);
  // Puts the sphere's centre at (0, 0, 2). With radius 1.5 it overlaps the wall (face at z =
  // 2.75), the player's capsule, the zone (up to z = 1) and the crate 1 unit away, yet just the
  // crate may be reported.
  sense.transform().set_local_position({0.0f, 1.0f, 0.0f});
  SphereCollider& sphere = sense.add_component<SphereCollider>();
  sphere.radius = 1.5f;
  sphere.is_trigger = true;
  auto& heard = sense.add_component<ContactRecorder>();
  Rigidbody& crate = ball("Crate", {1.0f, 0.0f, 2.0f});
  // Without this the crate would start to fall out of the place it is tested in.
  crate.use_gravity = false;
  run(0.2f);
  // The log holds stays too; taking them away leaves the enters and exits, of which there must be
  // one.
  ASSERT_EQ(heard.log.size() - static_cast<std::size_t>(heard.trigger_stays), 1u);
  EXPECT_EQ(heard.log.front(), "enter Crate");
}

struct RemovalCase {
  // Names the case in failure messages.
  const char* how;
  // A plain function pointer, so the lambdas given for it below must not capture anything.
  void (*remove)(engine::World&, engine::GameObject&);
  bool comes_back;  // the object is still there and can be reactivated
};

class RemovalTest : public TriggerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, ThingsRemovedInsideATriggerLeaveItAtOnceAndTheTriggerCanStillSeeThem) {
  const RemovalCase c = GetParam();
  const Walker w = walker("Walker", {0.0f, 0.0f, 0.0f});
  run(0.1f);
  ASSERT_EQ(zone.trigger_enters, 1);
  engine::GameObject& object = w.body->game_object();
  c.remove(world, object);
  world.step(kFrame);  // deferred destruction happens at the end of this frame
  EXPECT_EQ(zone.trigger_exits, 1) << c.how;
  EXPECT_EQ(zone.last_other_name, "Walker") << c.how;  // still readable during the call
  run(0.2f);
  EXPECT_EQ(zone.trigger_exits, 1) << c.how;
  // In the other cases the object and its recorder are gone by now, so neither w nor object may be
  // used outside this block.
  if (c.comes_back) {
    EXPECT_EQ(w.recorder->trigger_exits, 0) << c.how;  // the one removed hears nothing
    // Switches on the object, the body and the collider whichever of them the case had turned off,
    // so that one block serves both cases that come back.
    object.set_active(true);
    w.body->set_enabled(true);
    w.body->game_object().get_component<SphereCollider>()->set_enabled(true);
    run(0.1f);
    EXPECT_EQ(zone.trigger_enters, 2) << c.how;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RemovalTest,
    ::testing::Values(
        RemovalCase{"destroyed", [](engine::World& w, engine::GameObject& o) { w.destroy(o); }, false},
        RemovalCase{"destroyed at once", [](engine::World& w, engine::GameObject& o) { w.destroy_now(o); },
                    false},
        RemovalCase{"deactivated", [](engine::World&, engine::GameObject& o) { o.set_active(false); }, true},
        RemovalCase{"collider disabled",
                    [](engine::World&, engine::GameObject& o) {
                      o.get_component<SphereCollider>()->set_enabled(false);
                    },
                    true}));

TEST_F(TriggerTest, ATriggerRemovedAroundSomethingTellsWhatWasInside) {
  const Walker w = walker("Walker", {0.0f, 0.0f, 0.0f});
  run(0.1f);
  // Destruction waits for the end of the next frame; after that step zone no longer refers to a
  // live recorder, so the checks use the walker's.
  world.destroy(zone.game_object());
  world.step(kFrame);
  EXPECT_EQ(w.recorder->trigger_exits, 1);
  EXPECT_EQ(w.recorder->last_other_name, "Zone");
}

// Counts exits into a number that outlives it.
class ExitCounter : public engine::Component {
 public:
  // Must be set before an exit can arrive, since the callback follows it without a null check.
  int* exits = nullptr;
  void on_trigger_exit(const engine::Contact& /*other*/) override { ++*exits; }
};

TEST_F(TriggerTest, PartiesDestroyedTogetherHearNothingOfEachOther) {
  const Walker w = walker("Walker", {0.0f, 0.0f, 0.0f});
  run(0.1f);
  // Kept outside the world because the components that count are destroyed along with their
  // objects and could not be asked afterwards.
  int exits = 0;
  engine::GameObject& level = world.create_object("Level");
  for (engine::GameObject* o : {&w.body->game_object(), &zone.game_object()}) {
    // Under one parent, a single destroy takes both parties while they still overlap.
    o->transform().set_parent(&level);
    o->add_component<ExitCounter>().exits = &exits;
  }
  world.destroy(level);
  world.step(kFrame);
  EXPECT_EQ(exits, 0);
}

// On every trigger exit, disables the collider of `victim` (once) and destroys what left.
class Reactor : public engine::Component {
 public:
  // A handle, so that it reads as null if the collider has been destroyed by the time an exit
  // comes.
  engine::Handle<SphereCollider> victim;
  int exits = 0;
  void on_trigger_exit(const engine::Contact& other) override {
    ++exits;
    // Turning the victim off makes it leave the trigger too, so another exit arises out of this
    // one. The enabled() test keeps that second exit from turning it off again.
    if (SphereCollider* v = victim.get(); v != nullptr && v->enabled()) v->set_enabled(false);
    // What left may already be on its way out, for example when destruction caused the exit, and
    // is then not destroyed again.
    if (engine::GameObject* left = other.object.get(); left != nullptr && !left->is_being_destroyed()) {
      world().destroy(*left);
    }
  }
};

TEST_F(TriggerTest, ExitCallbacksThatRemoveMoreCollidersEachEndOnce) {
  const Walker first = walker("First", {0.0f, 0.0f, 0.0f});
  const Walker second = walker("Second", {0.3f, 0.0f, 0.0f});
  Reactor& reactor = zone.game_object().add_component<Reactor>();
  // Second is the victim: it stands in the zone beside First and is removed by First's exit, not
  // by the test.
  reactor.victim = second.body->game_object().get_component<SphereCollider>();
  run(0.1f);
  ASSERT_EQ(zone.trigger_enters, 2);
  // Deactivating First gives exit 1, which disables Second's collider, which gives exit 2. Both
  // are counted right after this call, with no step between.
  first.body->game_object().set_active(false);
  // First left, and its exit disabled Second's collider, which left in turn: each exit exactly once.
  EXPECT_EQ(reactor.exits, 2);
  EXPECT_EQ(zone.trigger_exits, 2);
  // Carries out the destruction that the callbacks asked for, which must not bring a third exit.
  run(0.1f);
  EXPECT_EQ(zone.trigger_exits, 2);
  EXPECT_EQ(world.find("Second"), nullptr);
}

TEST_F(TriggerTest, TheWorldClosingCallsNoOne) {
  // Declared outside the inner block so that it outlives the world, which is destroyed at the
  // block's end.
  int exits = 0;
  {
    engine::World closing;
    // This world is separate from the fixture's and needs its own physics system.
    closing.add_system<PhysicsSystem>();
    engine::GameObject& box = closing.create_object("Zone");
    box.add_component<BoxCollider>().is_trigger = true;
    engine::GameObject& visitor = closing.create_object("Visitor");
    visitor.add_component<SphereCollider>();
    visitor.add_component<Rigidbody>().is_kinematic = true;
    for (engine::GameObject* o : {&box, &visitor}) o->add_component<ExitCounter>().exits = &exits;
    // Gives the physics time to find the overlap; without an open contact the closing world would
    // have nothing to report and the check would mean little.
    for (int i = 0; i < 6; ++i) closing.step(kFrame);
  }
  EXPECT_EQ(exits, 0);
}

// Kinematic parts are filed apart from everything else in the broadphase: a crowd packed so tight
// that its parts overlap must still meet a trigger moved onto it and off it, a trigger it walks out
// of, a body falling on it, rays and overlap queries.
TEST_F(TriggerTest, APackedKinematicCrowdStillMeetsTriggersBodiesRaysAndOverlaps) {
  std::vector<Rigidbody*> crowd;
  for (int i = 0; i < 16; ++i) {
    // A grid of 4 by 4 balls 0.8 apart, less than their diameter of 1, so neighbours overlap. Part
    // 5, for example, stands at x = 20.8, z = 0.8, and the grid's middle is (21.2, 0, 1.2).
    Rigidbody& part = ball("Part" + std::to_string(i), {20.0f + static_cast<float>(i % 4) * 0.8f, 0.0f,
                                                        static_cast<float>(i / 4) * 0.8f});
    part.is_kinematic = true;
    crowd.push_back(&part);
  }
  engine::GameObject& mover = object_at("Mover", {0.0f, 0.0f, 30.0f});
  auto& moving_zone = mover.add_component<BoxCollider>();
  moving_zone.is_trigger = true;
  moving_zone.size = {4.0f, 2.0f, 4.0f};
  auto& moving_seen = mover.add_component<ContactRecorder>();
  run(0.1f);
  // Centred on the grid, the 4 by 4 box spans x from 19.2 to 23.2 and z from -0.8 to 3.2, which
  // takes in all 16 parts.
  mover.transform().set_position({21.2f, 0.0f, 1.2f});
  run(0.1f);
  EXPECT_EQ(moving_seen.trigger_enters, 16);
  mover.transform().set_position({0.0f, 0.0f, 30.0f});
  run(0.1f);
  EXPECT_EQ(moving_seen.trigger_exits, 16);

  RaycastHit hit;
  // Straight down onto the first part, which stands at (20, 0, 0).
  ASSERT_TRUE(Physics::raycast({20.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_EQ(hit.rigidbody, crowd[0]);
  std::vector<Collider*> found;
  // The corner parts have their centres about 1.7 from the middle, well inside the radius of 3.
  Physics::overlap_sphere({21.2f, 0.0f, 1.2f}, 3.0f, found);
  EXPECT_EQ(found.size(), 16u);

  Rigidbody& falling = ball("Falling", {21.2f, 3.0f, 1.2f});
  run(1.0f);
  // With nothing below, a second of falling would take the ball from 3 to about -1.9, so staying
  // above 0.5 means that the crowd holds it up.
  EXPECT_GT(falling.transform().position().y, 0.5f);

  // The crowd walks into the fixed zone at the origin and out again.
  for (const float x : {-0.4f, 20.0f}) {
    // Packs the grid to a spacing of 0.2. For x = -0.4 the centres span -0.4 to 0.2 in x and -0.3
    // to 0.3 in z, all inside the zone; for x = 20 they are all far outside it.
    for (int i = 0; i < 16; ++i) {
      crowd[static_cast<std::size_t>(i)]->transform().set_position(
          {x + static_cast<float>(i % 4) * 0.2f, 0.0f, static_cast<float>(i / 4) * 0.2f - 0.3f});
    }
    run(0.1f);
  }
  EXPECT_EQ(zone.trigger_enters, 16);
  EXPECT_EQ(zone.trigger_exits, 16);
}

TEST_F(ContactTest, ABodyLandingOnTheFloorCollidesOnceAndPartsWhenLifted) {
  BoxCollider& ground = floor();
  auto& floor_recorder = ground.game_object().add_component<ContactRecorder>();
  Rigidbody& body = ball("Ball", {0.0f, 2.0f, 0.0f});
  auto& ball_recorder = body.game_object().add_component<ContactRecorder>();
  run(2.0f);
  EXPECT_EQ(ball_recorder.collision_enters, 1);
  EXPECT_EQ(floor_recorder.collision_enters, 1);
  EXPECT_EQ(ball_recorder.last_other_name, "Floor");
  EXPECT_TRUE(ball_recorder.last.body.id().is_null());
  EXPECT_EQ(floor_recorder.last.body.get(), &body);
  // The normal points from the other party at the receiver; the ball came down at about 6 units/s.
  EXPECT_NEAR(ball_recorder.last.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(floor_recorder.last.normal.y, -1.0f, 1e-3f);
  EXPECT_GT(floor_recorder.last.relative_velocity.length(), 4.0f);
  // Lifting it by its transform breaks the contact, and in the 0.1 s that follows the ball falls
  // just a few hundredths of a unit, so it cannot land again.
  body.transform().set_position({0.0f, 5.0f, 0.0f});
  run(0.1f);
  EXPECT_EQ(ball_recorder.collision_exits, 1);
  EXPECT_EQ(floor_recorder.collision_exits, 1);
}

TEST_F(ContactTest, AColliderTurnedIntoATriggerLetsBodiesThroughAndReportsThem) {
  BoxCollider& hatch = static_box("Hatch", {}, {4.0f, 0.2f, 4.0f});
  auto& recorder = hatch.game_object().add_component<ContactRecorder>();
  Rigidbody& body = ball("Ball", {0.0f, 2.0f, 0.0f});
  run(1.5f);
  // The hatch's top is at 0.1 and the ball's radius is 0.5, so it rests at 0.6.
  ASSERT_NEAR(body.transform().position().y, 0.6f, 0.05f);
  ASSERT_EQ(recorder.collision_enters, 1);
  // A plain field write; the next run notices it and turns the touch into a collision exit and a
  // trigger enter.
  hatch.is_trigger = true;
  run(0.1f);
  EXPECT_EQ(recorder.collision_exits, 1);
  EXPECT_EQ(recorder.trigger_enters, 1);
  run(1.0f);
  EXPECT_LT(body.transform().position().y, -1.0f);
  EXPECT_EQ(recorder.trigger_exits, 1);
}

TEST_F(ContactTest, AContactOfAChildColliderReachesTheBodyAboveItToo) {
  floor();
  engine::GameObject& root = object_at("Crate", {0.0f, 2.0f, 0.0f});
  root.add_component<Rigidbody>();
  auto& root_recorder = root.add_component<ContactRecorder>();
  engine::GameObject& part = world.create_object("Part", &root);
  // The crate's one collider is on this child, while the Rigidbody is on the root. The landing is
  // reported once to each of the two objects.
  part.add_component<SphereCollider>();
  auto& part_recorder = part.add_component<ContactRecorder>();
  run(2.0f);
  EXPECT_EQ(part_recorder.collision_enters, 1);
  EXPECT_EQ(root_recorder.collision_enters, 1);
}

TEST_F(ContactTest, IgnoredPairsPassThroughEachOtherWithoutContacts) {
  BoxCollider& ground = floor();
  Rigidbody& ghost = ball("Ghost", {0.0f, 2.0f, 0.0f});
  // The control: it falls beside the ghost and must still land, so ignoring a pair does not switch
  // the floor off for others.
  Rigidbody& solid = ball("Solid", {3.0f, 2.0f, 0.0f});
  auto& ghost_recorder = ghost.game_object().add_component<ContactRecorder>();
  Physics::ignore_collision(*ghost.game_object().get_component<SphereCollider>(), ground);
  run(1.5f);
  EXPECT_LT(ghost.transform().position().y, -2.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(ghost_recorder.collision_enters, 0);
}

TEST_F(ContactTest, IgnoringATouchingPairEndsItsContactAndUnignoringRestoresIt) {
  BoxCollider& ground = floor();
  // Starts at its resting height, already touching the floor.
  Rigidbody& body = ball("Ball", {0.0f, 0.5f, 0.0f});
  SphereCollider& sphere = *body.game_object().get_component<SphereCollider>();
  auto& recorder = body.game_object().add_component<ContactRecorder>();
  run(0.5f);
  ASSERT_EQ(recorder.collision_enters, 1);
  Physics::ignore_collision(sphere, ground);
  // Checked before the next step, so the exit must come from within the ignore_collision call.
  EXPECT_EQ(recorder.collision_exits, 1);
  run(0.3f);
  EXPECT_LT(body.transform().position().y, 0.3f);
  // The colliders are given in the other order on purpose of the check: the pair is the same
  // either way round. The false ends the ignoring.
  Physics::ignore_collision(ground, sphere, false);
  // The ball has sunk into the floor by now, so it is lifted clear and its falling speed removed
  // before it is dropped afresh.
  body.transform().set_position({0.0f, 2.0f, 0.0f});
  body.set_velocity({});
  run(2.0f);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f);
  // One enter from before the pair was ignored and one from the new landing.
  EXPECT_EQ(recorder.collision_enters, 2);
}

TEST_F(ContactTest, TwoDimensionalTriggersMeetOnlyEachOtherInTheXYPlane) {
  auto box_2d = [this](const char* name, const Vec3 position, const bool trigger) -> ContactRecorder& {
    engine::GameObject& o = object_at(name, position);
    BoxCollider2D& box = o.add_component<BoxCollider2D>();
    box.is_trigger = trigger;
    return o.add_component<ContactRecorder>();
  };
  ContactRecorder& respawn = box_2d("Respawn", {}, true);
  ContactRecorder& piece = box_2d("Piece", {3.0f, 0.0f, 0.0f}, false);
  ContactRecorder& other_piece = box_2d("Other", {3.0f, 0.5f, 0.0f}, false);
  run(0.1f);
  // Both pieces start clear of the respawn box, so there is nothing to report yet.
  EXPECT_EQ(respawn.trigger_enters_2d, 0);
  // Depth does not matter in 2D.
  piece.transform().set_position({0.5f, 0.5f, 40.0f});
  run(0.1f);
  EXPECT_EQ(respawn.trigger_enters_2d, 1);
  EXPECT_EQ(piece.trigger_enters_2d, 1);
  EXPECT_EQ(respawn.last_other_name, "Piece");
  // 2D contacts have their own counters, and the 3D ones stay untouched.
  EXPECT_EQ(respawn.trigger_enters, 0);
  piece.transform().set_position({3.0f, 0.0f, 0.0f});
  run(0.1f);
  EXPECT_EQ(respawn.trigger_exits_2d, 1);
  // Two solid boxes overlapping each other report nothing.
  EXPECT_EQ(other_piece.trigger_enters_2d, 0);
  piece.transform().set_position({0.0f, 0.0f, 0.0f});
  run(0.1f);
  // Destroyed while inside the trigger, which counts as leaving it: the total of 2 is this exit
  // plus the one from walking out earlier.
  world.destroy(piece.game_object());
  world.step(kFrame);
  EXPECT_EQ(respawn.trigger_exits_2d, 2);
}

}  // namespace
}  // namespace hm::physics
