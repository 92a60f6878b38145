// Physics interactions: an explosion's sound choice and the list it leaves, its push and its
// "Damage" message; dragging from above within its per-step limits; grabbing only what is in reach;
// removing what touches a killer surface by tag; slow-motion zones in and out, and a zone that goes
// away with the player inside.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/DestroyObjectsOnCollide.h"
#include "combat/DragRigidbodyPlain.h"
#include "combat/Dragable.h"
#include "combat/SlowMotion.h"
#include "combat/explosionForce.h"
#include "combat/npc_fixture.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "support/require.h"

namespace hm::game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Receives the explosion's "Damage".
struct DamageProbe : engine::Component {
  // A negative start value tells "no message came" apart from a message that carried zero damage.
  float received = -1.0f;
  void Damage(float amount) { received = amount; }
};

// Tests build their scene in batches, advance it by whole steps or by seconds, and then read
// positions, velocities and component fields. Input comes from a scripted pointer, so a press or a
// move takes effect only in the step that follows it.
class PhysicsInteractions : public testing::NpcWorld {
 protected:
  static constexpr float kStep = 0.02f;  // one frame, one physics step

  PhysicsInteractions() {
    // Ties the name "Damage" to the method, so that a message sent by that name can reach the
    // probe.
    engine::Registry::instance()
        .component<DamageProbe>("DamageProbe")
        .operation("Damage", &DamageProbe::Damage);
  }

  input::ScriptedInputSource& pointer() {
    // The cast is unchecked: it holds only while the current input system runs on a
    // ScriptedInputSource.
    return static_cast<input::ScriptedInputSource&>(test::require(input::InputSystem::current()).source());
  }
  // A 1-unit box on a body at `at`.
  physics::Rigidbody& box(const char* name, Vec3 at, bool gravity = false) {
    world.begin_batch();
    GameObject& object = world.create_object(name);
    object.transform().set_position(at);
    auto& body = object.add_component<physics::Rigidbody>();
    body.use_gravity = gravity;
    object.add_component<physics::BoxCollider>();
    world.end_batch();
    return body;
  }
  // The main camera `height` units above the origin, looking straight down.
  render::Camera& camera_above(float height) {
    GameObject& object = world.create_object("Camera");
    object.set_tag("MainCamera");
    object.transform().set_position({0.0f, height, 0.0f});
    // A pitch of 90 degrees turns the view from forward to straight down, so the middle of the
    // screen looks at the origin.
    object.transform().set_euler_angles({90.0f, 0.0f, 0.0f});
    return object.add_component<render::Camera>();
  }
  void step() { world.step(kStep); }
};

TEST_F(PhysicsInteractions, AnExplosionNeverPlaysTheFirstClipAndPutsThePlayedOneFirst) {
  const audio::ClipAsset first = make_clip();
  const audio::ClipAsset second = make_clip();
  world.begin_batch();
  GameObject& object = world.create_object("Explosion");
  // With play on awake switched off, a source that is playing can only have been started by the
  // explosion.
  object.add_component<audio::AudioSource>().play_on_awake = false;
  auto& explosion = object.add_component<explosionForce>();
  // With two clips and the first one excluded, only the second can be chosen, which makes a random
  // choice predictable. The played clip then moves to the front: {first, second} becomes {second,
  // first}.
  explosion.explodeSounds = {first, second};
  world.end_batch();
  frame();
  const auto& source = test::component<audio::AudioSource>(object);
  EXPECT_EQ(source.clip.get(), second.get());
  EXPECT_TRUE(source.is_playing());
  EXPECT_GE(source.pitch, 0.9f);
  EXPECT_LE(source.pitch, 1.0f);
  ASSERT_EQ(explosion.explodeSounds.size(), 2u);
  EXPECT_EQ(explosion.explodeSounds[0].get(), second.get()) << "excluded from the next choice";
  EXPECT_EQ(explosion.explodeSounds[1].get(), first.get());
  run(4.9f);
  EXPECT_TRUE(object.handle());
  // The handle turns false once the object is removed, whereas the reference must not be used
  // after that.
  const engine::ObjectHandle gone = object.handle();
  run(0.2f);
  EXPECT_FALSE(gone) << "removed after waitTime";
}

TEST_F(PhysicsInteractions, AnExplosionPushesBodiesLessTowardItsEdgeAndSendsDamageToEveryCollider) {
  physics::Rigidbody& near = box("Near", {1.5f, 0.0f, 0.0f});
  physics::Rigidbody& edge = box("Edge", {4.8f, 0.0f, 0.0f});  // its centre just inside the radius
  world.begin_batch();
  GameObject& prop = world.create_object("Prop");  // no body: the message only
  auto& prop_probe = prop.add_component<DamageProbe>();
  // The collider sits on the child and the probe on its parent, so the prop receives the damage
  // only if the message climbs from the collider that was found.
  GameObject& shard = world.create_object("Shard", &prop);
  shard.transform().set_position({0.0f, 0.0f, -2.0f});
  shard.add_component<physics::SphereCollider>();
  auto& near_probe = near.game_object().add_component<DamageProbe>();
  auto& edge_probe = edge.game_object().add_component<DamageProbe>();
  world.end_batch();
  // The targets spend 0.1 seconds in the world before the explosion is made, so their colliders
  // are in place when it goes off.
  run(0.1f);

  world.begin_batch();
  auto& explosion = world.create_object("Explosion").add_component<explosionForce>();
  explosion.damage = 40.0f;
  world.end_batch();
  run(0.1f);
  EXPECT_FLOAT_EQ(near_probe.received, 40.0f);
  EXPECT_FLOAT_EQ(edge_probe.received, 40.0f);
  EXPECT_FLOAT_EQ(prop_probe.received, 40.0f) << "up the hierarchy of the collider";
  EXPECT_GT(near.velocity().x, 0.0f);
  EXPECT_GT(edge.velocity().x, 0.0f);
  EXPECT_LT(edge.velocity().x, near.velocity().x * 0.2f) << "almost nothing at the edge";
  // The boxes and the explosion share the height 0 and the boxes have no gravity, so a push
  // straight out from the centre would give no vertical speed at all.
  EXPECT_GT(near.velocity().y, 0.0f) << "lifted as if the centre lay lower";
}

TEST_F(PhysicsInteractions, ADraggedObjectMovesAtMostItsLimitAStepAndCreepsWhilePressed) {
  render::Camera& camera = camera_above(10.0f);
  physics::Rigidbody& body = box("Crate", {3.0f, 0.5f, 0.0f}, true);
  world.begin_batch();
  auto& drag = body.game_object().add_component<Dragable>();
  world.end_batch();
  step();
  // Projecting the body's own position puts the pointer on its collider without working out pixels
  // by hand.
  const Vec3 on_screen = camera.world_to_screen_point(body.transform().position());
  pointer().move_pointer_to({on_screen.x, on_screen.y});
  pointer().press(input::MouseButton::left);
  step();
  ASSERT_TRUE(drag.canMove) << "pressed on its collider";
  // The crate was made with gravity on, so both switching it off here and giving it back on
  // release can be seen.
  EXPECT_FALSE(body.use_gravity);
  pointer().move_pointer_to({640.0f, 360.0f});  // the point below the camera
  step();
  // The pointer now asks for x = 0 while the crate is at x = 3. One step may cover only 0.5, so it
  // ends at 2.5 and does not jump to the pointer.
  EXPECT_NEAR(body.transform().position().x, 2.5f, 1e-3f) << "3 units away: 0.5 a step";
  EXPECT_NEAR(body.transform().position().y, drag.yPos, 1e-4f) << "held at the height it was grabbed at";

  // The count is set directly, without real contacts. The limit then shrinks from 0.5 to 0.01 a
  // step, so the crate goes from about 2.5 to about 2.49.
  drag.collisionCount = 2;  // touching two things while one is normal
  const float before = body.transform().position().x;
  step();
  EXPECT_NEAR(before - body.transform().position().x, 0.01f, 1e-3f);

  pointer().release(input::MouseButton::left);
  step();
  EXPECT_FALSE(drag.canMove);
  EXPECT_TRUE(body.use_gravity) << "its gravity is given back";
}

TEST_F(PhysicsInteractions, ADragableWithoutACameraSaysSoAndCannotBeDragged) {
  physics::Rigidbody& body = box("Crate", {0.0f, 0.5f, 0.0f});
  world.begin_batch();
  auto& drag = body.game_object().add_component<Dragable>();
  world.end_batch();
  frame();
  ASSERT_FALSE(engine::Log::captured().empty());
  // Compares the newest captured line, so anything logged after the message in this frame would
  // fail the check.
  EXPECT_EQ(engine::Log::captured().back().text, "Can't find camera tagged MainCamera");
  // Called directly, since without a camera the pointer cannot be aimed at the collider.
  drag.OnMouseDown();
  EXPECT_FALSE(drag.canMove);
}

TEST_F(PhysicsInteractions, OnlyABodyWithinReachIsGrabbedAndItIsHandedBackOnRelease) {
  camera_above(10.0f);
  physics::Rigidbody& far = box("Far", {0.0f, 0.0f, 0.0f});
  world.begin_batch();
  GameObject& hand = world.create_object("Hand");
  hand.transform().set_position({0.0f, 3.5f, 0.0f});
  auto& drag = hand.add_component<DragRigidbodyPlain>();
  world.end_batch();
  pointer().move_pointer_to({640.0f, 360.0f});
  pointer().press(input::MouseButton::left);
  step();
  EXPECT_FALSE(drag.isDragging) << "3.5 units from the hand";

  // The button is still down from the earlier step and is not pressed again, so holding it is
  // enough for a grab once the body comes within reach.
  hand.transform().set_position({0.0f, 3.0f, 0.0f});
  step();
  ASSERT_TRUE(drag.isDragging);
  EXPECT_TRUE(far.is_kinematic);
  step();
  step();
  // The camera is at y = 10 and looks down, so 3 units in front of it is y = 10 - 3 = 7. The two
  // steps before this give the body time to arrive.
  EXPECT_NEAR(far.transform().position().y, 7.0f, 1e-3f) << "held 3 units in front of the camera";
  // The commas on both sides pick out the middle coordinate, written with two decimals, whatever x
  // and z are.
  EXPECT_NE(engine::Log::captured().back().text.find(", 7.00, "), std::string::npos) << "the point, logged";
  pointer().release(input::MouseButton::left);
  step();
  EXPECT_FALSE(drag.isDragging);
  EXPECT_FALSE(far.is_kinematic);
}

TEST_F(PhysicsInteractions, AKillerSurfaceRemovesThePlayerUseableLeftoversAndBodyPartsOnly) {
  struct Case {
    const char* tag;
    bool removed;
  };
  // "Useable" and "Usable" differ by one letter and only the first is removed, so correcting the
  // spelling of the tag in one place would break the match.
  const Case cases[] = {
      {"Player", true}, {"Useable", true}, {"Flesh", true}, {"Usable", false}, {"Enemy", false}};
  world.begin_batch();
  GameObject& floor = world.create_object("Floor");
  floor.transform().set_position({0.0f, -0.5f, 0.0f});
  // The box is 1 high and centred at y = -0.5, so its top lies at y = 0. Its width of 40 reaches
  // under all five drops, at x = -10, -6, -2, 2 and 6.
  floor.add_component<physics::BoxCollider>().size = {40.0f, 1.0f, 4.0f};
  floor.add_component<DestroyObjectsOnCollide>();
  world.end_batch();
  std::vector<engine::ObjectHandle> dropped;
  float x = -10.0f;
  for (const Case& c : cases) {
    physics::Rigidbody& body = box(c.tag, {x, 1.0f, 0.0f}, true);
    body.game_object().set_tag(c.tag);
    dropped.push_back(body.game_object().handle());
    x += 4.0f;
  }
  run(1.0f);
  // The handles were stored in the order of the cases, so one index serves both. A false handle
  // means the object was removed.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].tag);
    EXPECT_EQ(!dropped[i], cases[i].removed);
  }
}

class SlowMotionZone : public PhysicsInteractions {
 protected:
  // The player starts 5 units to the side, outside the trigger, so that entering it is a step of
  // its own in each test. Its body is kinematic and moves only when the test places it.
  SlowMotionZone() {
    world.begin_batch();
    GameObject& object = world.create_object("Zone");
    object.add_component<physics::BoxCollider>().is_trigger = true;
    zone = &object.add_component<SlowMotion>();
    GameObject& label = world.create_object("TimeText");
    zone->textUI = &label.add_component<ui::Text>();
    GameObject& player_object = world.create_object("Player");
    player_object.set_tag("Player");
    player_object.transform().set_position({-5.0f, 0.0f, 0.0f});
    player_object.add_component<physics::Rigidbody>().is_kinematic = true;
    player_object.add_component<physics::SphereCollider>();
    player = &player_object;
    world.end_batch();
    run(0.1f);
  }
  void move_player(float x) {
    player->transform().set_position({x, 0.0f, 0.0f});
    // The new position alone changes nothing; the trigger notices the player in the physics steps
    // run here.
    run(0.2f);
  }

  // Plain pointers into the world: they must not be used once the object has been destroyed.
  SlowMotion* zone = nullptr;
  GameObject* player = nullptr;
};

TEST_F(SlowMotionZone, InsideRunsAtHalfSpeedWithAHalfStepAndLeavingRestoresBoth) {
  move_player(0.0f);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.5f);
  // The step shrinks with the time scale, 0.02 x 0.5 = 0.01. Half a game second per real second in
  // steps of 0.01 is still 50 physics steps, as many as at normal speed.
  EXPECT_FLOAT_EQ(world.clock().fixed_step(), 0.01f);
  EXPECT_TRUE(zone->doSlowMo);
  // The label reads "1" at half speed and at full speed alike, so it cannot tell the two apart;
  // the clock is checked for that.
  EXPECT_EQ(test::require(zone->textUI.get()).text(), "1") << "0.5 without decimals";
  move_player(5.0f);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
  EXPECT_FLOAT_EQ(world.clock().fixed_step(), 0.02f);
  EXPECT_FALSE(zone->doSlowMo);
  EXPECT_EQ(test::require(zone->textUI.get()).text(), "1");
}

TEST_F(SlowMotionZone, AZoneThatGoesWithThePlayerInsideLeavesTheGameAtNormalSpeed) {
  move_player(0.0f);
  ASSERT_FLOAT_EQ(world.clock().time_scale(), 0.5f);
  // The player never walks out here, so normal speed has to come back through the removal of the
  // zone itself.
  world.destroy(zone->game_object());  // its level is replaced
  run(0.2f);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
  EXPECT_FLOAT_EQ(world.clock().fixed_step(), 0.02f);
}

}  // namespace
}  // namespace hm::game
