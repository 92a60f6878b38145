#pragma once
// The immediate-mode GUI: components call these from on_gui() every GUI pass to lay out and read
// their controls in one go.
//
//   void PauseMenu::on_gui() {
//     ui::Gui::box({x, y, w, h}, "Paused");
//     if (ui::Gui::button({x, y + 40, w, 30}, "Resume Game")) resume();
//   }
//
// Rectangles are GUI pixels: origin at the top-left corner of the screen, +Y down. The screen's
// size is hm::app::Screen::width() x height(). A click lands on the pass after the one that laid
// the control out (see GuiRecorder). In a world without a UiSystem nothing is recorded, buttons
// never report a click, and the skin is a shared default.

#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/gui_style.h"

namespace hm::ui {

class Gui {
 public:
  // A panel with an optional title at its top.
  static void box(const GuiRect& rect, std::string_view text = {});
  static void box(const GuiRect& rect, std::string_view text, const GuiStyle& style);
  // Text without a background by default.
  static void label(const GuiRect& rect, std::string_view text);
  static void label(const GuiRect& rect, std::string_view text, const GuiStyle& style);
  // True on the pass that receives a click on this button.
  static bool button(const GuiRect& rect, std::string_view text);
  static bool button(const GuiRect& rect, std::string_view text, const GuiStyle& style);
  // Returns the toggle's new state: `on` flipped on the pass that receives a click.
  static bool toggle(const GuiRect& rect, bool on, std::string_view text);
  static bool toggle(const GuiRect& rect, bool on, std::string_view text, const GuiStyle& style);
  // Returns the slider's new value between `left_value` and `right_value` (either may be larger).
  static float horizontal_slider(const GuiRect& rect, float value, float left_value, float right_value);

  // Controls between begin_area and end_area are placed relative to `rect` and clipped to it
  // (areas nest; the innermost one clips).
  static void begin_area(const GuiRect& rect);
  static void end_area();

  static GuiSkin& skin();
  // Multiplies every colour of the controls laid out after it in this pass; white for each new pass.
  static engine::Color color();
  static void set_color(engine::Color tint);
  // Controls laid out while false are drawn but take no input; true for each new pass.
  static bool enabled();
  static void set_enabled(bool enabled);
};

}  // namespace hm::ui
