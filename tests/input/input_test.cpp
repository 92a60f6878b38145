/*
 * Feeds made-up device events to the input layer and checks what the static Input queries answer,
 * frame by frame. The fixture puts an InputSystem into a World and keeps a pointer to its scripted
 * source. A test queues events on that source, steps the world so that they are polled, and then
 * reads keys, actions, axes or touches. Edges such as down and up last one frame, so the number of
 * steps between two reads matters. Cursor requests travel the other way, from Input to the source,
 * also at a step.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"

namespace hm::input {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    // The raw pointer must be taken before the move: ownership passes on with the source, and the
    // local owner is empty afterwards.
    auto owned = std::make_unique<ScriptedInputSource>();
    script = owned.get();
    world.add_system<InputSystem>(std::move(owned));
  }
  void step() { world.step(kFrame); }

  engine::World world;
  ScriptedInputSource* script = nullptr;
};

TEST_F(InputTest, KeyPressIsDownForOneFrameHeldWhilePressedAndUpOnRelease) {
  script->press(Key::space);
  step();
  EXPECT_TRUE(Input::get_key_down(Key::space));
  EXPECT_TRUE(Input::get_key(Key::space));
  EXPECT_FALSE(Input::get_key_up(Key::space));

  for (int frame = 0; frame < 3; ++frame) {
    step();
    EXPECT_FALSE(Input::get_key_down(Key::space));
    EXPECT_TRUE(Input::get_key(Key::space));
  }

  script->release(Key::space);
  step();
  EXPECT_TRUE(Input::get_key_up(Key::space));
  EXPECT_FALSE(Input::get_key(Key::space));
  // The release edge lasts one frame too, so a step without new events clears it.
  step();
  EXPECT_FALSE(Input::get_key_up(Key::space));
}

// Both events are queued before a single poll. Comparing only the key state before and after that
// poll would lose the tap, because the key is up both times.
TEST_F(InputTest, PressAndReleaseWithinOneFrameStillShowsBothEdges) {
  script->press(Key::e);
  script->release(Key::e);
  step();
  EXPECT_TRUE(Input::get_key_down(Key::e));
  EXPECT_TRUE(Input::get_key_up(Key::e));
  EXPECT_FALSE(Input::get_key(Key::e));
  EXPECT_TRUE(Input::action_down(Action::use));
  EXPECT_TRUE(Input::action_up(Action::use));
}

struct AxisCase {
  std::vector<Key> keys;
  float gamepad_left_x;
  float horizontal;
  float vertical;
};

class AxisFromKeysTest : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisFromKeysTest, KeysAndStickCombineAndClamp) {
  const AxisCase& c = GetParam();
  // All keys go down in the same frame as the stick value, so the step has to combine them.
  for (const Key key : c.keys) script->press(key);
  script->set_gamepad_axis(GamepadAxis::left_x, c.gamepad_left_x);
  step();
  EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), c.horizontal);
  EXPECT_FLOAT_EQ(Input::get_axis("Vertical"), c.vertical);
}

// Opposite keys cancel, and two keys for one direction count once. The stick is added and the sum
// is held to -1..1: D with 0.5 would be 1.5 and reads 1.0, while A with 0.25 gives -0.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisFromKeysTest,
    ::testing::Values(AxisCase{{Key::d}, 0.0f, 1.0f, 0.0f}, AxisCase{{Key::a, Key::d}, 0.0f, 0.0f, 0.0f},
                      AxisCase{{Key::d, Key::right}, 0.0f, 1.0f, 0.0f},
                      AxisCase{{Key::w, Key::a}, 0.0f, -1.0f, 1.0f},
                      AxisCase{{Key::s, Key::down}, 0.0f, 0.0f, -1.0f}, AxisCase{{Key::d}, 0.5f, 1.0f, 0.0f},
                      AxisCase{{Key::a}, 0.25f, -0.75f, 0.0f}, AxisCase{{}, -0.4f, -0.4f, 0.0f}));

TEST_F(InputTest, ActionReadsThroughKeyboardMouseAndGamepadBindings) {
  script->press(Key::r);
  script->press(GamepadButton::south);
  script->set_gamepad_axis(GamepadAxis::right_trigger, 0.9f);
  step();
  EXPECT_TRUE(Input::action_down(Action::reload));
  EXPECT_TRUE(Input::action_down(Action::jump));
  EXPECT_TRUE(Input::action_held(Action::fire));

  // Two bindings of one action: releasing one leaves the action held.
  script->press(MouseButton::left);
  script->set_gamepad_axis(GamepadAxis::right_trigger, 0.0f);
  step();
  EXPECT_TRUE(Input::action_held(Action::fire));
  // The mouse button took over in the same frame in which the trigger let go. The action was held
  // before and after, so neither edge shows; the up edge comes with the release of the last
  // binding.
  EXPECT_FALSE(Input::action_down(Action::fire));
  EXPECT_FALSE(Input::action_up(Action::fire));

  script->release(MouseButton::left);
  step();
  EXPECT_TRUE(Input::action_up(Action::fire));
  EXPECT_FALSE(Input::action_held(Action::fire));
}

TEST_F(InputTest, WheelSelectsNextOrPreviousWeaponForOneFrame) {
  script->scroll({0.0f, 1.0f});
  step();
  EXPECT_TRUE(Input::action_down(Action::next_weapon));
  EXPECT_FALSE(Input::action_held(Action::previous_weapon));
  // One wheel notch reads as 0.1 on the axis, although the action treats it as a full press.
  EXPECT_FLOAT_EQ(Input::get_axis("Mouse ScrollWheel"), 0.1f);
  // A wheel sends no release. The frame without scrolling ends the hold and yields the up edge.
  step();
  EXPECT_TRUE(Input::action_up(Action::next_weapon));
  script->scroll({0.0f, -1.0f});
  step();
  EXPECT_TRUE(Input::action_down(Action::previous_weapon));
}

TEST_F(InputTest, MouseMotionIsLookInTenthsOfAPixel) {
  // This first report only sets the starting point. The second then differs by (30, -20) pixels,
  // which reads as 3.0 and -2.0.
  script->move_pointer_to({100.0f, 100.0f});
  step();
  script->move_pointer_to({130.0f, 80.0f});
  step();
  EXPECT_EQ(Input::pointer_position(), (engine::Vec2{130.0f, 80.0f}));
  EXPECT_FLOAT_EQ(Input::get_axis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::get_axis("Mouse Y"), -2.0f);
  step();
  EXPECT_FLOAT_EQ(Input::get_axis("Mouse X"), 0.0f);
}

TEST_F(InputTest, FirstReportedPointerPositionIsNoMotion) {
  // A window's first mouse report is where the pointer already is; from the corner it would fling the look.
  script->move_pointer_to({640.0f, 360.0f});
  step();
  EXPECT_EQ(Input::pointer_position(), (engine::Vec2{640.0f, 360.0f}));
  EXPECT_FLOAT_EQ(Input::get_axis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(Input::get_axis("Mouse Y"), 0.0f);
}

TEST_F(InputTest, SwipeOnTheRightHalfLooksAndLeftHalfIsAMoveStick) {
  // With a width of 1000 the halves meet at x = 500, so finger 1 at 800 looks and finger 2 at 200
  // steers.
  script->set_screen_size({1000.0f, 500.0f});
  script->touch_begin(1, {800.0f, 250.0f});
  script->touch_begin(2, {200.0f, 250.0f});
  step();
  // Finger 1 travels (50, 10) pixels, giving look values of 5.0 and 1.0.
  script->touch_move(1, {850.0f, 260.0f});
  script->touch_move(2, {200.0f, 300.0f});  // the stick radius is 50 pixels here: fully forward
  step();
  EXPECT_FLOAT_EQ(Input::get_axis("Mouse X"), 5.0f);
  EXPECT_FLOAT_EQ(Input::get_axis("Mouse Y"), 1.0f);
  EXPECT_FLOAT_EQ(Input::get_axis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 0.0f);
  EXPECT_FALSE(Input::action_held(Action::fire));  // a swipe is no tap

  script->touch_end(1, {850.0f, 260.0f});
  script->touch_end(2, {200.0f, 300.0f});
  step();
  EXPECT_FALSE(Input::action_held(Action::fire));
  step();
  EXPECT_FLOAT_EQ(Input::get_axis("Vertical"), 0.0f);
  EXPECT_EQ(Input::touch_count(), 0u);
}

TEST_F(InputTest, ShortTouchOnTheRightHalfFiresForOneFrame) {
  script->set_screen_size({1000.0f, 500.0f});
  script->touch_begin(7, {700.0f, 100.0f});
  step();
  EXPECT_FALSE(Input::action_held(Action::fire));
  // The finger drifts by only (2, 1) pixels, so it still counts as a tap. Fire starts when the
  // finger lifts, since a touch that has just begun may yet become a swipe.
  script->touch_end(7, {702.0f, 101.0f});
  step();
  EXPECT_TRUE(Input::action_down(Action::fire));
  step();
  EXPECT_TRUE(Input::action_up(Action::fire));
}

TEST_F(InputTest, CursorRequestReachesTheSourceAtTheNextPoll) {
  Input::set_cursor_locked(true);
  Input::set_cursor_visible(false);
  // The request can be read back at once, before the source has seen it.
  EXPECT_TRUE(Input::cursor_locked());
  step();
  EXPECT_EQ(script->cursor(), (CursorState{true, false}));
}

// Uses a plain world without an InputSystem. Queries then answer false or zero, and a lock request
// does not stick.
TEST(InputWithoutSystem, ReadsAreNeutral) {
  engine::World world;
  world.step(kFrame);
  EXPECT_FALSE(Input::get_key(Key::a));
  EXPECT_FALSE(Input::action_down(Action::fire));
  EXPECT_FLOAT_EQ(Input::get_axis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::touch_count(), 0u);
  Input::set_cursor_locked(true);
  EXPECT_FALSE(Input::cursor_locked());
}

TEST(KeyNames, RoundTripIgnoringCase) {
  EXPECT_EQ(key_from_name("F12"), Key::f12);
  EXPECT_EQ(key_from_name("Left_Shift"), Key::left_shift);
  EXPECT_EQ(key_name(Key::digit3), "digit3");
  EXPECT_FALSE(key_from_name("none").has_value());
  EXPECT_FALSE(key_from_name("banana").has_value());
  // Starts at 1, leaving out the enum's value 0; each later key must survive the trip to its name
  // and back.
  for (std::size_t i = 1; i < kKeyCount; ++i) {
    EXPECT_EQ(key_from_name(key_name(static_cast<Key>(i))), static_cast<Key>(i));
  }
}

}  // namespace
}  // namespace hm::input
