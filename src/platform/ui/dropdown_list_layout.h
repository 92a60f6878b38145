#pragma once
// Where the entries of an open drop-down lie: a column below the control, as wide as it, one entry
// of `item_height` canvas units per option. The pointer router and the draw list both use it, so a
// tap lands on the entry that is drawn under it.

#include <cstddef>

#include "platform/ui/dropdown.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/ui_scene_walk.h"

namespace hm::ui {

// Entry `index` of the open list of `element`'s drop-down, screen pixels from the bottom-left.
inline ScreenRect dropdown_entry_rect(const UiElement& element, std::size_t index) {
  const float height = element.dropdown->item_height * element.scale;
  const float top = element.screen.min.y - height * static_cast<float>(index);
  return {{element.screen.min.x, top - height}, {element.screen.size.x, height}};
}

}  // namespace hm::ui
