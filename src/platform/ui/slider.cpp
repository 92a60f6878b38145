/*
 * Keeps a slider's value inside its range and moves the fill and handle to match. The setters pass
 * through one private step that rounds, clamps, stores, places the children and then, if asked,
 * runs the bindings. Waking repairs a bad range first, because clamping needs a finite minimum
 * that is not above the maximum.
 */
#include "platform/ui/slider.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/ui_rect.h"

namespace hm::ui {
namespace {

bool along_x(const Slider::Direction direction) {
  return direction == Slider::Direction::left_to_right || direction == Slider::Direction::right_to_left;
}

bool reversed(const Slider::Direction direction) {
  return direction == Slider::Direction::right_to_left || direction == Slider::Direction::top_to_bottom;
}

float& axis_of(engine::Vec2& v, const bool x) {
  return x ? v.x : v.y;
}

}  // namespace

void Slider::awake() {
  if (!std::isfinite(min_value_) || !std::isfinite(max_value_)) {
    engine::Log::error("Slider on \"" + game_object().name() + "\": the range is not finite; using 0 to 1");
    min_value_ = 0.0f;
    max_value_ = 1.0f;
  } else if (min_value_ > max_value_) {
    engine::Log::error("Slider on \"" + game_object().name() + "\": the minimum " +
                       std::to_string(min_value_) + " lies above the maximum " + std::to_string(max_value_) +
                       "; the two are swapped");
    std::swap(min_value_, max_value_);
  }
  // Nothing compares equal to NaN, so the early return for an unchanged value cannot trigger
  // below, and the fill and handle are placed even when the scene value was already in range.
  const float scene_value = value_;
  // The scene's value counts as a change from nothing, so that it is clamped, but nobody is told.
  value_ = std::nanf("");
  apply(std::isnan(scene_value) ? min_value_ : scene_value, false);
}

float Slider::normalized_value() const {
  const float range = max_value_ - min_value_;
  // An empty range would divide by zero.
  if (!(range > 0.0f)) return 0.0f;
  return engine::clamp01((value_ - min_value_) / range);
}

void Slider::set_value(const float value) {
  apply(value, true);
}

void Slider::set_value_without_notify(const float value) {
  apply(value, false);
}

void Slider::set_normalized_value(const float fraction) {
  if (std::isnan(fraction)) {
    engine::Log::error("Slider on \"" + game_object().name() + "\": refused a fraction that is not a number");
    return;
  }
  // For a range of 10 to 20, a fraction of 0.25 gives 12.5, which becomes 13 with whole_numbers.
  set_value(min_value_ + (max_value_ - min_value_) * engine::clamp01(fraction));
}

bool Slider::set_range(const float min_value, const float max_value) {
  // Checked before anything is stored, so a refused range leaves the old one in force. Equal ends
  // are accepted.
  if (!std::isfinite(min_value) || !std::isfinite(max_value) || min_value > max_value) {
    engine::Log::error("Slider on \"" + game_object().name() + "\": refused the range " +
                       std::to_string(min_value) + " to " + std::to_string(max_value));
    return false;
  }
  min_value_ = min_value;
  max_value_ = max_value;
  apply(value_, true);
  return true;
}

bool Slider::apply(const float value, const bool notify) {
  if (std::isnan(value)) {
    engine::Log::error("Slider on \"" + game_object().name() + "\": refused a value that is not a number");
    return false;
  }
  float settled = value;
  // Rounding comes before clamping so that the range has the last word: in 0 to 10, 12.6 rounds to
  // 13 and settles at 10.
  if (whole_numbers) settled = std::round(settled);
  settled = engine::clamp(settled, min_value_, max_value_);
  if (settled == value_) return false;
  value_ = settled;
  place_fill_and_handle();
  // Runs last, so a binding that reads the slider sees the new value and the moved children.
  if (notify) engine::invoke_all(on_value_changed);
  return true;
}

void Slider::place_fill_and_handle() const {
  const bool x = along_x(direction);
  // Reversed directions measure from the far end: right_to_left at 0.25 gives 0.75, so the fill
  // spans 0.75 to 1 and the handle sits at 0.75. Anchors across the direction are left alone.
  const float shown = reversed(direction) ? 1.0f - normalized_value() : normalized_value();
  if (UiRect* fill = fill_rect.get()) {
    axis_of(fill->anchor_min, x) = reversed(direction) ? shown : 0.0f;
    axis_of(fill->anchor_max, x) = reversed(direction) ? 1.0f : shown;
    fill->follow_parent();
  }
  if (UiRect* handle = handle_rect.get()) {
    axis_of(handle->anchor_min, x) = shown;
    axis_of(handle->anchor_max, x) = shown;
    handle->follow_parent();
  }
}

}  // namespace hm::ui
