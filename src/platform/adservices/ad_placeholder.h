#pragma once
// What a windowed ad service puts on screen in place of a real ad: a full-screen panel with a title
// and the seconds until it closes itself, and a strip along the top for the banner. Drawn with the
// immediate-mode GUI from the ad services' GUI pass, after every component's, so it lies on top.
// Both swallow taps and clicks: what covers the game is what the pointer touches.

#include <string_view>

#include "platform/ui/gui_style.h"

namespace hm::adservices {

class AdPlaceholder {
 public:
  AdPlaceholder();

  void draw_full_screen(std::string_view title, float seconds_left) const;
  void draw_top_banner() const;

  // Height in pixels of the banner strip for a screen `screen_height` pixels high: 7 % of the screen,
  // never below 32 pixels. Layouts keep their top edge below it.
  static float top_banner_height(int screen_height);

 private:
  ui::GuiStyle panel_;
  ui::GuiStyle title_;
  ui::GuiStyle countdown_;
  ui::GuiStyle banner_;
};

}  // namespace hm::adservices
