#pragma once
// The root of a screen-space UI: a Canvas object covers the whole screen, and everything below it is
// laid out by UiRect in canvas units (pixels of the reference resolution). The canvas scales those
// units to the real screen, so a HUD made for 800 x 600 fills a 1920 x 1080 screen the same way.
//
// The canvas holds its own object at the bottom-left corner of the screen with a scale of
// scale_factor(): the world position of every element below it is then its screen point in pixels,
// which is what lets game code put an element at a camera's screen point and tween it from there.

#include <cstddef>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hm::ui {

class Canvas : public engine::Component {
 public:
  // How canvas units turn into screen pixels.
  enum class ScaleMode {
    constant_pixel_size,     // one canvas unit is one screen pixel
    scale_with_screen_size,  // the reference resolution is stretched to the screen (see
                             // match_width_or_height)
  };

  ScaleMode scale_mode = ScaleMode::scale_with_screen_size;
  engine::Vec2 reference_resolution{800.0f, 600.0f};  // pixels the layout was made for
  // 0 follows the screen's width, 1 its height, values between blend the two on a log scale.
  float match_width_or_height = 0.0f;
  int sort_order = 0;  // canvases draw in ascending order; later ones are on top and take the pointer first

  void on_enable() override;
  void on_disable() override;

  // Screen pixels per canvas unit for the current screen size (hm::app::Screen); 1 when the
  // reference resolution is not a positive size.
  float scale_factor() const;
  // The canvas's extent in canvas units: the screen size divided by scale_factor().
  engine::Vec2 size() const;
  // Puts the canvas object at the screen's bottom-left corner with the current scale. The UI
  // system calls it every frame, so a change of screen size follows at once.
  void apply_placement() const;

  // Every Canvas enabled on an active object, in no fixed order.
  static const std::vector<Canvas*>& all_enabled();

 private:
  std::ptrdiff_t list_slot_ = -1;
};

}  // namespace hm::ui
