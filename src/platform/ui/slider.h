#pragma once
// A value between a minimum and a maximum, set by dragging along the slider's UiRect or by name
// ("SetValue"). Its fill and handle are child elements whose anchors the slider moves.

#include <vector>

#include "platform/engine/binding.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::engine {
class Registry;
}

namespace hm::ui {

class UiRect;

class Slider : public engine::Component {
 public:
  // Which way the value grows on the screen.
  enum class Direction { left_to_right, right_to_left, bottom_to_top, top_to_bottom };

  Direction direction = Direction::left_to_right;
  bool whole_numbers = false;          // values are rounded to whole numbers
  bool interactable = true;            // false: drags do nothing (set_value still works)
  engine::Handle<UiRect> fill_rect;    // stretched from the start to the value; optional
  engine::Handle<UiRect> handle_rect;  // moved to the value; optional
  // Run in order after each change of value, each with the argument written in its binding. An
  // operation that needs the new value takes the slider as its argument and reads value().
  std::vector<engine::Binding> on_value_changed;

  void awake() override;  // checks the range, clamps the scene value and places fill and handle

  float value() const { return value_; }
  float min_value() const { return min_value_; }
  float max_value() const { return max_value_; }
  // The value as a fraction of the range, 0..1 (0 for an empty range).
  float normalized_value() const;

  // Clamps to the range and rounds when whole_numbers; runs on_value_changed only when the value
  // changes. A value that is not a number is refused with an error line.
  void set_value(float value);
  void set_value_without_notify(float value);
  void set_normalized_value(float fraction);
  // A range whose minimum lies above its maximum, or that is not finite, is refused with an error
  // line. The value is clamped into a new range (and the change reported).
  bool set_range(float min_value, float max_value);

  // Operation "SetValue".
  void SetValue(float value) { set_value(value); }

 private:
  friend void register_ui_types(engine::Registry& registry);

  bool apply(float value, bool notify);
  void place_fill_and_handle() const;

  float min_value_ = 0.0f;
  float max_value_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace hm::ui
