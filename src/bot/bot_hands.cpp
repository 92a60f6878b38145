/*
 * Turns wishes into device events by remembering what is already down. Taps and clicks span two
 * apply() calls: the first presses, the second lifts. Walk, turn, fire and run last for one call,
 * so the caller must repeat them each frame to keep them held.
 */
#include "bot/bot_hands.h"

#include <algorithm>

namespace hm::bot {

// Tapping on every frame presses on every second one: the tap in between is dropped, not queued.
void BotHands::tap(const input::GamepadButton button) {
  for (int i = 0; i < tap_count_; ++i) {
    if (taps_[i] == button) return;
  }
  for (int i = 0; i < pending_release_count_; ++i) {
    if (pending_release_[i] == button) return;  // still down from the last tap
  }
  if (tap_count_ < static_cast<int>(input::kGamepadButtonCount)) taps_[tap_count_++] = button;
}

void BotHands::click(const engine::Vec2 screen_point) {
  if (clicking_) return;
  click_wanted_ = true;
  click_point_ = screen_point;
}

void BotHands::set_axis(const input::GamepadAxis axis, const float value) {
  // The comparison relies on the triggers, which run from 0 to 1, coming after the sticks in the
  // enum.
  const float clamped = std::clamp(value, axis >= input::GamepadAxis::left_trigger ? 0.0f : -1.0f, 1.0f);
  float& held = axes_[static_cast<int>(axis)];
  if (held == clamped) return;
  held = clamped;
  source_.set_gamepad_axis(axis, clamped);
}

void BotHands::apply() {
  set_axis(input::GamepadAxis::left_x, walk_.x);
  set_axis(input::GamepadAxis::left_y, walk_.y);
  set_axis(input::GamepadAxis::right_x, turn_.x);
  set_axis(input::GamepadAxis::right_y, turn_.y);
  set_axis(input::GamepadAxis::right_trigger, fire_ ? 1.0f : 0.0f);
  if (run_ != running_) {
    running_ = run_;
    if (running_) {
      source_.press(input::GamepadButton::left_stick);
    } else {
      source_.release(input::GamepadButton::left_stick);
    }
  }

  // Last frame's taps come up first, which empties the list for the new presses.
  for (int i = 0; i < pending_release_count_; ++i) source_.release(pending_release_[i]);
  pending_release_count_ = 0;
  for (int i = 0; i < tap_count_; ++i) {
    source_.press(taps_[i]);
    pending_release_[pending_release_count_++] = taps_[i];
  }
  tap_count_ = 0;

  if (clicking_) {
    source_.release(input::MouseButton::left);
    clicking_ = false;
  } else if (click_wanted_) {
    // The pointer moves first so that the press lands on the wanted point.
    source_.move_pointer_to(click_point_);
    source_.press(input::MouseButton::left);
    clicking_ = true;
  }
  click_wanted_ = false;

  walk_ = {};
  turn_ = {};
  fire_ = false;
  run_ = false;
}

void BotHands::release_all() {
  source_.release_all();
  // Releasing buttons leaves the sticks where they were.
  for (std::size_t i = 0; i < input::kGamepadAxisCount; ++i)
    set_axis(static_cast<input::GamepadAxis>(i), 0.0f);
  // Run must count as up again, or the next hold_run() would send no press.
  running_ = false;
  pending_release_count_ = 0;
  tap_count_ = 0;
  clicking_ = false;
  click_wanted_ = false;
  walk_ = {};
  turn_ = {};
  fire_ = false;
  run_ = false;
}

}  // namespace hm::bot
