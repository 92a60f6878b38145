// Movement on the character controller: walking, being stopped by a wall, jumping and crouching,
// and the use action's reach with its prompt.

#include "fps/player_fixture.h"
#include "platform/fps/use_prompt.h"
#include "platform/input/key.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"

namespace hm::fps::testing {
namespace {

// A pickup's root component, as the game's weapon assigner is.
class TestPickUpReceiver : public engine::Component {
 public:
  int picked = 0;
  void PickUpItem() { ++picked; }
};

// Adds physics and a character controller to the player fixture. A test queues its geometry with
// add_ground or extra_objects and then calls start, which loads the arena, builds what was queued
// and lets the player settle. Objects needed later can be created directly in `world`.
class MotorTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    world.add_system<physics::PhysicsSystem>();
    with_fade = false;
    with_controller = true;
  }
  // A static box of `size` centred at `position`.
  static GameObject& box(World& w, const char* name, engine::Vec3 position, engine::Vec3 size) {
    GameObject& object = w.create_object(name);
    object.transform().set_position(position);
    object.add_component<physics::BoxCollider>().size = size;
    return object;
  }
  // A box 1 high centred at y -0.5 has its top face at y 0, so heights in these tests are measured
  // from the ground.
  void add_ground() {
    extra_objects.push_back([](World& w) { box(w, "Ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}); });
  }
  // The queued objects appear only after start_arena has loaded the scene and run a frame. The 30
  // frames that follow are half a second, which keeps the settling out of the test's own
  // measurements.
  void start() {
    start_arena();
    for (const auto& add : extra_objects) add(world);
    run_frames(30);  // settle onto the ground
  }
  engine::Vec3 position() const { return vitals().transform().position(); }
  // Holds the key for a stretch of real time. The extra frame after the release lets the game see
  // the key up before the test goes on.
  void hold(input::Key key, float seconds) {
    input->press(key);
    run_real_seconds(seconds);
    input->release(key);
    frame();
  }

  // Builder functions and not objects, because the scene they add to is loaded only in start.
  std::vector<std::function<void(World&)>> extra_objects;
};

TEST_F(MotorTest, WalkingForwardMovesAtWalkSpeedAndRunningFaster) {
  add_ground();
  start();
  const float z0 = position().z;
  hold(input::Key::w, 1.0f);
  const float walked = position().z - z0;
  EXPECT_NEAR(walked, 4.0f, 0.5f);
  EXPECT_NEAR(position().x, 0.0f, 1e-3f);

  // Shift is pressed directly and not through hold, so that it stays down while hold works the W
  // key.
  input->press(input::Key::left_shift);
  const float z1 = position().z;
  hold(input::Key::w, 1.0f);
  EXPECT_GT(position().z - z1, walked * 1.5f);
}

TEST_F(MotorTest, WalkingIntoAWallStopsAtTheWall) {
  add_ground();
  extra_objects.push_back([](World& w) { box(w, "Wall", {0.0f, 1.5f, 3.0f}, {10.0f, 3.0f, 1.0f}); });
  start();
  hold(input::Key::w, 3.0f);
  const float stopped = position().z;
  // The wall is centred at z 3 and 1 thick, so its near face is at 2.5. Taking off 0.45 for the
  // front of the capsule, the player's centre must stay below 2.05.
  EXPECT_LT(stopped, 2.5f - 0.45f) << "the capsule's front stays outside the wall";
  EXPECT_GT(stopped, 1.5f);
  hold(input::Key::w, 1.0f);
  EXPECT_NEAR(position().z, stopped, 0.02f) << "pushing on does not go through";
}

TEST_F(MotorTest, JumpFromTheKeyOrTheOnScreenButtonRisesAndLandsAgain) {
  add_ground();
  start();
  const float ground = position().y;
  // Both triggers have to pass the same checks. In the button pass no key is pressed, so the
  // release below has nothing to undo.
  for (const bool button : {false, true}) {
    if (button) {
      world.find_first_of_type<PlayerMotor>()->call("Jump");
    } else {
      input->press(input::Key::space);
    }
    frame();
    input->release(input::Key::space);
    run_real_seconds(0.3f);
    EXPECT_GT(position().y, ground + 0.5f) << (button ? "button" : "key");
    run_real_seconds(1.5f);
    EXPECT_NEAR(position().y, ground, 0.05f);
  }
}

TEST_F(MotorTest, CrouchLowersTheEyeAndStandingWaitsForHeadroom) {
  add_ground();
  start();
  GameObject& camera = *world.find("Player/MainCamera");
  const float standing_eye = camera.transform().local_position().y;
  // hold lets go of the key before the check, so crouching is a toggle: one press goes down and
  // the next asks to stand.
  hold(input::Key::c, 0.5f);
  auto* motor = world.find_first_of_type<PlayerMotor>();
  EXPECT_TRUE(motor->crouching());
  EXPECT_LT(camera.transform().local_position().y, standing_eye - 0.5f);

  // 1.9 plus or minus 0.1 fills the height from 1.8 to 2.0, which leaves room for the crouched
  // player but not for a standing one.
  box(world, "Ceiling", {0.0f, 1.9f, 0.0f}, {4.0f, 0.2f, 4.0f});
  hold(input::Key::c, 0.3f);
  EXPECT_TRUE(motor->crouching()) << "no room above the head";
  // No key is pressed after this. The earlier request to stand must still be pending and take
  // effect once the space is free.
  world.destroy(*world.find("Ceiling"));
  run_frames(2);
  EXPECT_FALSE(motor->crouching());
  // The eye height is checked after a further half second and not as soon as crouching() turns
  // false.
  run_real_seconds(0.5f);
  EXPECT_NEAR(camera.transform().local_position().y, standing_eye, 1e-3f);
}

// Registration makes PickUpItem callable by its name. The registry is one shared instance and two
// tests call this function, so the lookup prevents a second registration.
void register_receiver() {
  if (engine::Registry::instance().find("TestPickUpReceiver") == nullptr) {
    engine::Registry::instance()
        .component<TestPickUpReceiver>("TestPickUpReceiver")
        .operation("PickUpItem", &TestPickUpReceiver::PickUpItem);
  }
}

TEST_F(MotorTest, UseSendsPickUpItemOnlyToAUsableObjectWithinReach) {
  register_receiver();
  add_ground();
  start();
  GameObject& pickup = world.create_object("Pickup");
  auto& receiver = pickup.add_component<TestPickUpReceiver>();
  GameObject& model = world.create_object("Model", &pickup);
  model.set_tag("Usable");
  // At the camera's height of 1.8 and 1.5 ahead, the box lies straight on the line of sight.
  model.transform().set_position({0.0f, 1.8f, 1.5f});
  model.add_component<physics::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  frame();

  input->press(input::Key::e);
  frame();
  input->release(input::Key::e);
  frame();
  EXPECT_EQ(receiver.picked, 1) << "the message goes up to the pickup's root";

  // The count must stay at 1 through both presses: first the place is right and the tag wrong,
  // then the tag is right and the box is 4 units away.
  model.set_tag("Untagged");
  input->press(input::Key::e);
  frame();
  input->release(input::Key::e);
  frame();
  model.set_tag("Usable");
  model.transform().set_position({0.0f, 1.8f, 4.0f});
  input->press(input::Key::e);
  frame();
  EXPECT_EQ(receiver.picked, 1) << "untagged, then out of reach";
}

// The player looks straight ahead along +z; the gun lies on the ground, off the line of sight.
TEST_F(MotorTest, UseReachesAPickupInFrontWithoutAimingAtItButNotBehindOrThroughAWall) {
  register_receiver();
  add_ground();
  start();
  struct Case {
    const char* what;
    engine::Vec3 position;
    bool wall_between;
    bool used;
  };
  // The spot a step ahead and aside is about 1.79 away over the ground and is used, while 3 is
  // refused, so the reach ends between them. The one beside the player is nearer, at about 1.51,
  // and is still refused, so direction counts as well as distance.
  const Case cases[] = {
      {"at the feet, in front", {0.0f, 0.15f, 1.0f}, false, true},
      {"a step ahead and aside", {0.8f, 0.15f, 1.6f}, false, true},
      {"behind", {0.0f, 0.15f, -1.0f}, false, false},
      {"beside", {1.5f, 0.15f, 0.2f}, false, false},
      {"beyond reach", {0.0f, 0.15f, 3.0f}, false, false},
      {"behind a wall", {0.0f, 0.15f, 1.6f}, true, false},
  };
  for (const Case& c : cases) {
    GameObject& pickup = world.create_object("Pickup");
    auto& receiver = pickup.add_component<TestPickUpReceiver>();
    pickup.set_tag("Usable");
    pickup.transform().set_position(c.position);
    pickup.add_component<physics::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    // The wall stands at z 1, between the player and a pickup at 1.6. Without it that pickup would
    // be nearer than the usable one ahead and aside, so only the wall can explain the refusal.
    GameObject* wall = c.wall_between ? &box(world, "Wall", {0.0f, 1.0f, 1.0f}, {3.0f, 2.0f, 0.1f}) : nullptr;
    frame();
    input->press(input::Key::e);
    frame();
    input->release(input::Key::e);
    frame();
    EXPECT_EQ(receiver.picked, c.used ? 1 : 0) << c.what;
    // Pickup and wall are removed and a frame is run before the next case, so that leftovers
    // cannot be picked up or block the way there.
    world.destroy(pickup);
    if (wall != nullptr) world.destroy(*wall);
    frame();
  }
}

TEST_F(MotorTest, UsePromptShowsWhileAPickupIsInReach) {
  add_ground();
  start();
  GameObject& hint = world.create_object("Hint");
  GameObject& prompt_holder = world.create_object("Prompt");
  // The component sits on an object of its own, so hiding the hint does not deactivate the part
  // that has to show it again.
  prompt_holder.add_component<UsePrompt>().prompt = &hint;
  frame();
  EXPECT_FALSE(hint.active_self()) << "nothing to use";

  GameObject& pickup = world.create_object("Pickup");
  pickup.set_tag("Usable");
  pickup.transform().set_position({0.0f, 0.15f, 1.0f});
  pickup.add_component<physics::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
  // Two frames are allowed for a pickup that appears or moves, while pausing and resuming must
  // show after one.
  frame();
  frame();
  EXPECT_TRUE(hint.active_self());

  world.clock().set_time_scale(0.0f);
  frame();
  EXPECT_FALSE(hint.active_self()) << "paused";
  world.clock().set_time_scale(1.0f);
  frame();
  EXPECT_TRUE(hint.active_self());

  pickup.transform().set_position({0.0f, 0.15f, -1.0f});
  frame();
  frame();
  EXPECT_FALSE(hint.active_self()) << "behind the player";
}

// A flight of four steps 0.3 deep across the player's way, its faces turned `degrees` from square to
// the walk: the player walking on (and, in the last cases, turning as it goes) climbs steps up to the
// controller's step offset, and a taller first step stops it below.
struct StepCase {
  float degrees;
  float riser;
  float turn;  // right stick, held while walking
  bool climbs;
};

class MotorStepTest : public MotorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MotorStepTest, ClimbsStepsMetAtAnAngleOrWhileTurning) {
  const StepCase c = GetParam();
  add_ground();
  extra_objects.push_back([c](World& w) {
    // Position and orientation are turned by the same rotation about the origin, where the player
    // starts. The flight stays in one piece, and its first face is 1.5 from the player, measured
    // square to it, at whatever angle.
    const engine::Quat turn = engine::Quat::euler(0.0f, c.degrees, 0.0f);
    for (int k = 0; k < 4; ++k) {
      // Each box is solid from the ground up. With a riser of 0.25 the tops are at 0.25, 0.5, 0.75
      // and 1.0 and the fronts at 1.5, 1.8, 2.1 and 2.4. The last one runs back to 40, so the
      // player cannot walk off its far end.
      const float top = c.riser * static_cast<float>(k + 1);
      const float front = 1.5f + 0.3f * static_cast<float>(k);
      const float back = k == 3 ? 40.0f : front + 0.3f;
      GameObject& step = box(w, "Step", turn * engine::Vec3{0.0f, top * 0.5f, (front + back) * 0.5f},
                             {80.0f, top, back - front});
      step.transform().set_rotation(turn);
    }
  });
  start();
  input->set_gamepad_axis(input::GamepadAxis::right_x, c.turn);
  // Three seconds at about 4 units a second is some 12 units. Even at 50 degrees the last front,
  // 2.4 away square on, is met after 2.4 / cos 50, about 3.7 units of straight walking.
  hold(input::Key::w, 3.0f);
  input->set_gamepad_axis(input::GamepadAxis::right_x, 0.0f);
  const engine::Vec3 at = position();
  if (c.climbs) {
    // A player who climbed stands on the fourth step: risers of 0.2 give a height of 0.8.
    EXPECT_NEAR(at.y, 4.0f * c.riser, 0.05f)
        << c.degrees << " degrees, steps of " << c.riser << ", turn " << c.turn;
  } else {
    EXPECT_NEAR(at.y, 0.0f, 0.05f) << c.degrees << " degrees, steps of " << c.riser;
  }
}

// Risers up to 0.28 are climbed and those of 0.5 are not, so the controller's step offset lies
// between. In the turning rows the stick has the same sign as the angle of the steps.
INSTANTIATE_TEST_SUITE_P(
    Approaches, MotorStepTest,
    ::testing::Values(StepCase{0.0f, 0.25f, 0.0f, true}, StepCase{30.0f, 0.25f, 0.0f, true},
                      StepCase{50.0f, 0.2f, 0.0f, true}, StepCase{-45.0f, 0.28f, 0.0f, true},
                      StepCase{20.0f, 0.15f, 0.0f, true}, StepCase{20.0f, 0.25f, 0.3f, true},
                      StepCase{-20.0f, 0.25f, -0.3f, true}, StepCase{0.0f, 0.5f, 0.0f, false},
                      StepCase{45.0f, 0.5f, 0.3f, false}));

}  // namespace
}  // namespace hm::fps::testing
