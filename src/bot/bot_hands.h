#pragma once
// The bot's hands on the devices a person uses: a gamepad for playing (left stick walks, right stick
// turns, right trigger fires, face and shoulder buttons for the rest) and the mouse pointer for
// pressing on-screen buttons. Each frame the bot says what it wants held; apply() turns the change
// into events of the scripted input source, which the next frame's poll delivers.

#include "platform/engine/math.h"
#include "platform/input/device_codes.h"
#include "platform/input/scripted_input_source.h"

namespace hm::bot {

class BotHands {
 public:
  explicit BotHands(input::ScriptedInputSource& source) : source_(source) {}

  // What to hold this frame; anything not set again goes back to rest at the next apply().
  void walk(engine::Vec2 stick) { walk_ = stick; }  // x strafes right, y walks forward, each -1..1
  void turn(engine::Vec2 stick) { turn_ = stick; }  // x turns right, y looks up, each -1..1
  void hold_fire() { fire_ = true; }
  void hold_run() { run_ = true; }
  // A press this frame and a release the next one.
  void tap(input::GamepadButton button);
  // Moves the pointer to a screen point (pixels, bottom-left origin), presses the left button there
  // and lifts it the next frame: a click as the UI sees it.
  void click(engine::Vec2 screen_point);
  bool busy() const { return pending_release_count_ > 0 || clicking_; }

  // Queues this frame's changes and clears the wishes for the next frame.
  void apply();
  // Lets go of everything at once (between levels, at the end).
  void release_all();

 private:
  void set_axis(input::GamepadAxis axis, float value);

  input::ScriptedInputSource& source_;
  engine::Vec2 walk_;
  engine::Vec2 turn_;
  bool fire_ = false;
  bool run_ = false;
  bool running_ = false;
  float axes_[input::kGamepadAxisCount] = {};
  input::GamepadButton pending_release_[input::kGamepadButtonCount] = {};
  int pending_release_count_ = 0;
  input::GamepadButton taps_[input::kGamepadButtonCount] = {};
  int tap_count_ = 0;
  bool clicking_ = false;  // the left button is down and comes up at the next apply()
  bool click_wanted_ = false;
  engine::Vec2 click_point_;
};

}  // namespace hm::bot
