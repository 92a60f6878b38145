#pragma once
// A control that runs its on_click bindings when it is tapped or clicked: pressed and released over
// it (see UiPointerRouter), or pressed by name ("Press") from a scenario or another control.

#include <vector>

#include "platform/engine/binding.h"
#include "platform/engine/component.h"

namespace hm::ui {

class Button : public engine::Component {
 public:
  bool interactable = true;               // false: taps and presses do nothing
  std::vector<engine::Binding> on_click;  // run in order on each press

  // Runs on_click when the button is interactable, enabled and on an active object. Operation
  // "Press". Returns whether the press was taken.
  bool press();
  void Press() { press(); }
};

}  // namespace hm::ui
