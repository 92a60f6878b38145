#pragma once
// A list of options of which one is chosen. A tap opens the list below the control; a tap on an
// entry chooses it, a tap anywhere else closes the list. "SetValue" chooses by index.

#include <string>
#include <vector>

#include "platform/engine/binding.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::engine {
class Registry;
}

namespace hm::ui {

class Text;

class Dropdown : public engine::Component {
 public:
  bool interactable = true;                          // false: taps do nothing (set_value still works)
  engine::Handle<Text> caption_text;                 // shows the chosen option's text; optional
  float item_height = 30.0f;                         // height of one entry of the open list, canvas units
  int item_font_size = 14;                           // canvas units
  engine::Color item_color{1.0f, 1.0f, 1.0f, 1.0f};  // background of an entry
  engine::Color item_text_color{0.2f, 0.2f, 0.2f, 1.0f};  // text of an entry
  // Run in order after each change of the chosen index, each with the argument written in its
  // binding. An operation that needs the index takes the drop-down (or its object) and reads value().
  std::vector<engine::Binding> on_value_changed;

  void awake() override;  // checks the scene's index against the options and shows the caption

  const std::vector<std::string>& options() const { return options_; }
  // Replaces the options; the chosen index is kept within them without reporting a change.
  void set_options(std::vector<std::string> options);

  // The chosen index: 0..options-1, or 0 when there are no options.
  int value() const { return value_; }
  // Runs on_value_changed only when the index changes. An index outside the options is refused
  // with an error line.
  void set_value(int index);
  void set_value_without_notify(int index);

  bool expanded() const { return expanded_; }
  void set_expanded(bool expanded) { expanded_ = expanded && interactable && !options_.empty(); }

  // Operation "SetValue".
  void SetValue(int index) { set_value(index); }

 private:
  friend void register_ui_types(engine::Registry& registry);

  bool apply(int index, bool notify);
  void show_caption() const;

  std::vector<std::string> options_;
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace hm::ui
