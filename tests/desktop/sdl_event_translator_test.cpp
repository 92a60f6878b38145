/*
 * Feeds hand-made SDL events to the translator and checks what each leaves in the device state:
 * keys, pointer, wheel, touches and gamepad axes. No window is opened; the fixture tells the
 * translator the window and drawable sizes instead. GoogleTest builds the fixture anew for each
 * test, so nothing stays held from one test to the next. Within a test the state carries over
 * between events, and begin_frame parts what happened in one frame from the next.
 */
#include "platform/desktop/sdl_event_translator.h"

#include <gtest/gtest.h>

namespace hm::desktop {
namespace {

using input::DeviceState;
using input::GamepadAxis;
using input::Key;
using input::MouseButton;

// The event starts zeroed and gets a scan code but no key symbol, so a translator that read the
// symbol would fail these tests.
SDL_Event key_event(const Uint32 type, const SDL_Scancode code, const Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = code;
  event.key.repeat = repeat;
  return event;
}

// A window of 640 x 360 units drawn at 1280 x 720 pixels, as on a high-density screen.
class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  // Two pixels to a unit both ways, so a mouse expectation that forgets the scale is off by half.
  SdlEventTranslatorTest() { translator.set_sizes({640, 360, 0}, {1280, 720, 0}); }

  SdlEventTranslator translator;
  DeviceState state;
};

TEST_F(SdlEventTranslatorTest, ScanCodesBecomeKeysByTheirPlace) {
  struct Case {
    SDL_Scancode code;
    Key key;
  };
  // Both ends of the letter, digit and function key runs are here. SDL numbers the 0 key after 9,
  // not before 1, so digits counted up from 0 would come out wrong. The keypad's Enter shares a
  // key with the main one.
  const Case cases[] = {
      {SDL_SCANCODE_A, Key::a},
      {SDL_SCANCODE_Z, Key::z},
      {SDL_SCANCODE_1, Key::digit1},
      {SDL_SCANCODE_9, Key::digit9},
      {SDL_SCANCODE_0, Key::digit0},
      {SDL_SCANCODE_F1, Key::f1},
      {SDL_SCANCODE_F12, Key::f12},
      {SDL_SCANCODE_KP_ENTER, Key::enter},
      {SDL_SCANCODE_ESCAPE, Key::escape},
      {SDL_SCANCODE_LSHIFT, Key::left_shift},
      {SDL_SCANCODE_GRAVE, Key::backquote},
  };
  for (const Case& c : cases) {
    // Press and release then fall into the same frame, with nothing left from the case before.
    state.begin_frame();
    translator.apply(key_event(SDL_KEYDOWN, c.code), state);
    EXPECT_TRUE(state.went_down(c.key)) << SDL_GetScancodeName(c.code);
    translator.apply(key_event(SDL_KEYUP, c.code), state);
    EXPECT_TRUE(state.went_up(c.key)) << SDL_GetScancodeName(c.code);
    EXPECT_FALSE(state.held(c.key)) << SDL_GetScancodeName(c.code);
  }
}

TEST_F(SdlEventTranslatorTest, KeyRepeatsAreNotNewPresses) {
  translator.apply(key_event(SDL_KEYDOWN, SDL_SCANCODE_W), state);
  // Ends the frame of the real press; otherwise its own edge would still show in the last check.
  state.begin_frame();
  translator.apply(key_event(SDL_KEYDOWN, SDL_SCANCODE_W, 1), state);
  EXPECT_TRUE(state.held(Key::w));
  EXPECT_FALSE(state.went_down(Key::w));
}

TEST_F(SdlEventTranslatorTest, PointerIsInDrawablePixelsFromTheBottomLeft) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  motion.motion.y = 20;
  translator.apply(motion, state);
  EXPECT_FLOAT_EQ(state.pointer_position().x, 20.0f);
  // 20 units down are 40 pixels down, which is 680 up from the bottom edge.
  EXPECT_FLOAT_EQ(state.pointer_position().y, 720.0f - 40.0f);
}

TEST_F(SdlEventTranslatorTest, LockedCursorReportsRelativeMotionWithYUp) {
  translator.set_cursor_locked(true);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.xrel = 5;
  motion.motion.yrel = 3;  // SDL: down the screen
  translator.apply(motion, state);
  EXPECT_FLOAT_EQ(state.pointer_delta().x, 10.0f);
  // A movement has no origin, so it is scaled and its sign turned, but not taken from the height:
  // 3 units down become -6.
  EXPECT_FLOAT_EQ(state.pointer_delta().y, -6.0f);
}

TEST_F(SdlEventTranslatorTest, MouseEventsMadeFromFingersAreIgnored) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  // SDL can report a finger a second time as a mouse with this id; taking both would count one
  // touch as two inputs.
  press.button.which = SDL_TOUCH_MOUSEID;
  press.button.button = SDL_BUTTON_LEFT;
  translator.apply(press, state);
  EXPECT_FALSE(state.held(MouseButton::left));

  // The same press from a real mouse gets through, so the id alone was the reason.
  press.button.which = 0;
  translator.apply(press, state);
  EXPECT_TRUE(state.held(MouseButton::left));
}

TEST_F(SdlEventTranslatorTest, WheelAwayFromThePlayerIsPositiveEvenWhenTheSystemFlipsIt) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  translator.apply(wheel, state);
  EXPECT_FLOAT_EQ(state.scroll_delta().y, 1.0f);

  // Keeps the first notch out of the second reading.
  state.begin_frame();
  wheel.wheel.y = -1;
  // With this flag SDL's values are reversed, so -1 stands for a turn away from the player.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  translator.apply(wheel, state);
  EXPECT_FLOAT_EQ(state.scroll_delta().y, 1.0f);
}

TEST_F(SdlEventTranslatorTest, FingersAreFlippedFromNormalizedTopLeftToPixelsFromTheBottomLeft) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.25f;
  translator.apply(finger, state);
  ASSERT_EQ(state.touch_count(), 1u);
  EXPECT_EQ(state.touch(0).id, 7);
  EXPECT_FLOAT_EQ(state.touch(0).position.x, 320.0f);
  // Fingers come as fractions of the window, so they scale by the drawable size: 0.25 x 1280 = 320
  // across, and 720 - 0.25 x 720 = 540 up.
  EXPECT_FLOAT_EQ(state.touch(0).position.y, 540.0f);

  finger.type = SDL_FINGERUP;
  translator.apply(finger, state);
  // The lifted finger is still listed, so the game can see the touch end.
  EXPECT_EQ(state.touch(0).phase, input::TouchPhase::ended);
}

TEST_F(SdlEventTranslatorTest, SticksReadYUpAndTriggersNeverGoBelowZero) {
  struct Case {
    Uint8 sdl_axis;
    Sint16 raw;
    GamepadAxis axis;
    float value;
  };
  // The raw range is lopsided: -32768 / 32767 is slightly over 1, more than the float comparison
  // forgives, so both ends must land exactly on 1 or -1. A trigger resting a little below zero
  // reads 0.
  const Case cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::left_x, 1.0f},
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, GamepadAxis::left_y, 1.0f},  // pushed away: SDL reads negative
      {SDL_CONTROLLER_AXIS_RIGHTY, 32767, GamepadAxis::right_y, -1.0f},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, GamepadAxis::right_trigger, 1.0f},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -100, GamepadAxis::left_trigger, 0.0f},
  };
  for (const Case& c : cases) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = c.sdl_axis;
    event.caxis.value = c.raw;
    translator.apply(event, state);
    // The cast prints the axis as a number; a Uint8 would go out as a character.
    EXPECT_FLOAT_EQ(state.gamepad_axis(c.axis), c.value) << static_cast<int>(c.sdl_axis);
  }
}

// No key-up for W is sent here: a key let go while another window has the focus may never be
// reported, and would otherwise stay held.
TEST_F(SdlEventTranslatorTest, LosingTheFocusLetsGoOfEverything) {
  translator.apply(key_event(SDL_KEYDOWN, SDL_SCANCODE_W), state);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  translator.apply(focus, state);
  EXPECT_FALSE(state.held(Key::w));
}

}  // namespace
}  // namespace hm::desktop
