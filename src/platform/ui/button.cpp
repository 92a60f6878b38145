/*
 * Runs the click bindings, but only while the button accepts presses.
 */
#include "platform/ui/button.h"

namespace hm::ui {

bool Button::press() {
  if (!interactable || !is_active_and_enabled()) return false;
  engine::invoke_all(on_click);
  return true;
}

}  // namespace hm::ui
