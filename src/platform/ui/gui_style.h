#pragma once
// How immediate-mode controls look: a style per kind of control, gathered in a skin. Components copy
// a style from the skin and change it to make their own (the pause menu's toggle buttons).

#include <string>

#include "platform/engine/math.h"
#include "platform/render/ui_draw_list.h"

namespace hm::ui {

// The look of a control in one of its states.
struct GuiStyleState {
  engine::Color text_color{0.9f, 0.9f, 0.9f, 1.0f};
  engine::Color background{0.25f, 0.25f, 0.25f, 0.9f};  // alpha 0: no background
};

struct GuiStyle {
  GuiStyleState normal;  // at rest
  GuiStyleState hover;   // the pointer is over it
  GuiStyleState active;  // pressed, or a toggle that is on
  std::string font;      // font asset path; empty: the skin's font
  int font_size = 0;     // pixels; 0: the skin's font size
  TextAlignment alignment = TextAlignment::middle_center;
};

struct GuiSkin {
  std::string font;    // font asset path; empty: the renderer's default font
  int font_size = 14;  // pixels, for styles that give none
  GuiStyle box;
  GuiStyle button;
  GuiStyle label;
  GuiStyle toggle;
  GuiStyle horizontal_slider;        // the track
  GuiStyle horizontal_slider_thumb;  // the knob

  GuiSkin();  // the standard look
};

}  // namespace hm::ui
