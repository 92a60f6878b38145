#pragma once
// One control that an immediate-mode GUI pass laid out, as the recorder keeps it: enough to find it
// by label in tests and scenarios, to hit-test the pointer against it, and to draw it.

#include <cstdint>

#include "platform/engine/math.h"
#include "platform/render/ui_draw_list.h"

namespace hm::ui {

enum class GuiControlKind : std::uint8_t { box, label, button, toggle, horizontal_slider };

struct GuiControl {
  GuiControlKind kind = GuiControlKind::box;
  GuiRect rect;                  // GUI pixels (top-left origin, +Y down), areas applied
  GuiRect clip;                  // GUI pixels: the enclosing area, or the screen
  TextSpan label;                // in the recorder's text storage
  std::uint16_t occurrence = 0;  // how many controls of this kind and label came before it in the pass
  bool enabled = true;           // Gui::enabled() when it was laid out
  bool on = false;               // toggle: its state as passed in
  float value = 0.0f;            // horizontal slider: its value as passed in
  float min_value = 0.0f;        // horizontal slider: value at the left end
  float max_value = 1.0f;        // horizontal slider: value at the right end
  engine::Color text_color;      // after the style state and the GUI tint
  engine::Color background;      // after the style state and the GUI tint
  TextSpan font;                 // font asset path; empty for the default
  float font_size = 14.0f;       // pixels
  TextAlignment alignment = TextAlignment::middle_center;
};

}  // namespace hm::ui
