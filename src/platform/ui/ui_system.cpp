/*
 * Turns laid-out widgets and recorded GUI controls into one list of rectangles and texts, after
 * handing out the frame's pointer events. The events travel through events_: the GUI takes its
 * share first and marks it consumed, then the router gets the same list. Both the router and the
 * drawing code read the elements gathered in scene_, so the walk has to run before them. Widgets
 * and events measure y up from the bottom edge, while the GUI and the draw list measure it down
 * from the top, so each point or rectangle is flipped on the way across.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/app/screen.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/dropdown_list_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hm::ui {
namespace {

float screen_height() {
  return static_cast<float>(app::Screen::height());
}

// Screen pixels (bottom-left origin, +Y up) to GUI and draw pixels (top-left origin, +Y down).
engine::Vec2 to_gui_point(const engine::Vec2 screen_point) {
  return {screen_point.x, screen_height() - screen_point.y};
}

// A ScreenRect starts at its bottom-left corner and a GuiRect at its top-left, so it is the top
// edge that gets flipped: on a screen 1080 high, min.y 100 with height 50 gives y 930.
GuiRect to_draw_rect(const ScreenRect& rect) {
  return {rect.min.x, screen_height() - (rect.min.y + rect.size.y), rect.size.x, rect.size.y};
}

GuiRect whole_screen() {
  return {0.0f, 0.0f, static_cast<float>(app::Screen::width()), screen_height()};
}

// Takes rect by value because the linear fills shrink it. The uv rectangle is cut by the same
// share, so the picture is cropped and not squashed.
void draw_image(UiDrawList& list, const Image& image, GuiRect rect, const GuiRect& clip) {
  const float fill = image.fill_amount();
  GuiRect uv{0.0f, 0.0f, 1.0f, 1.0f};
  float radial = 1.0f;
  switch (image.fill_method) {
    case Image::FillMethod::simple:
      break;
    case Image::FillMethod::horizontal:
      rect.width *= fill;
      uv.width = fill;
      break;
    case Image::FillMethod::vertical:
      // From the bottom edge: the lower share of the rectangle and of the picture.
      rect.y += rect.height * (1.0f - fill);
      // The offset above needs the full height, so the height shrinks only now. With y 100, height
      // 200 and fill 0.25, y becomes 250 and the height 50, showing uv 0.75 to 1.
      rect.height *= fill;
      uv.y = 1.0f - fill;
      uv.height = fill;
      break;
    case Image::FillMethod::radial_360:
      radial = fill;
      break;
  }
  // Written as a negated comparison so that a NaN fill would be dropped along with zero. Simple
  // images ignore the fill and are still drawn.
  if (image.fill_method != Image::FillMethod::simple && !(fill > 0.0f)) return;
  list.add_rect(rect, clip, image.color, image.texture_path(), uv, radial);
}

}  // namespace

UiSystem* UiSystem::current() {
  if (!engine::World::has_current()) return nullptr;
  return engine::World::current().find_system<UiSystem>();
}

void UiSystem::gui_pass(engine::World& /*world*/) {
  scene_.collect();
  gui_.end_pass();
  UiPointerRouter::gather(events_);
  // Has to precede the router, which can then tell from the consumed flags what the GUI took.
  route_gui_pointer();
  router_.route(scene_, events_);
  build_draw_list();
}

void UiSystem::route_gui_pointer() {
  // The hover look of the next pass follows the mouse, or the first finger on a touch screen.
  const engine::Vec2 hover = input::Input::touch_count() > 0 ? input::Input::get_touch(0).position
                                                             : input::Input::pointer_position();
  gui_.set_pointer(to_gui_point(hover));

  // The GUI follows one pointer at a time: the one that went down on one of its controls.
  for (PointerEvent& event : events_) {
    const engine::Vec2 point = to_gui_point(event.position);
    if (gui_pointer_.has_value()) {
      // Other pointers stay unconsumed while one is captured, even when they go down on a GUI
      // control.
      if (event.pointer != *gui_pointer_) continue;
      event.consumed = true;
      if (event.phase == PointerEvent::Phase::up) {
        gui_.pointer_up(point);
        // Released at once, so a later down in the same list can capture again.
        gui_pointer_.reset();
      } else {
        gui_.pointer_held(point);
      }
    } else if (event.phase == PointerEvent::Phase::down && gui_.pointer_down(point)) {
      event.consumed = true;
      gui_pointer_ = event.pointer;
    }
  }
}

void UiSystem::build_draw_list() {
  draw_list_.clear();
  draw_widgets();
  draw_open_dropdowns();
  draw_gui_controls();
}

void UiSystem::draw_widgets() {
  const GuiRect clip = whole_screen();
  for (const UiElement& element : scene_.elements()) {
    const GuiRect rect = to_draw_rect(element.screen);
    // The image goes in before the text, so a text on the same object lies over it.
    if (element.image != nullptr) draw_image(draw_list_, *element.image, rect, clip);
    if (element.text != nullptr && !element.text->text().empty()) {
      const Text& text = *element.text;
      draw_list_.add_text(rect, clip, text.text(), text.font,
                          static_cast<float>(text.font_size) * element.scale, text.color, text.alignment);
    }
  }
}

void UiSystem::draw_open_dropdowns() {
  const GuiRect clip = whole_screen();
  for (const int index : scene_.expanded_dropdowns()) {
    const UiElement& element = scene_.elements()[static_cast<std::size_t>(index)];
    // Not null: the walk lists an index as expanded only for an element with an enabled drop-down.
    const Dropdown& dropdown = *element.dropdown;
    const float font_size = static_cast<float>(dropdown.item_font_size) * element.scale;
    for (std::size_t i = 0; i < dropdown.options().size(); ++i) {
      const GuiRect rect = to_draw_rect(dropdown_entry_rect(element, i));
      draw_list_.add_rect(rect, clip, dropdown.item_color);
      draw_list_.add_text(rect, clip, dropdown.options()[i], {}, font_size, dropdown.item_text_color,
                          TextAlignment::middle_left);
    }
  }
}

void UiSystem::draw_gui_controls() {
  const engine::Color thumb = gui_.skin().horizontal_slider_thumb.normal.background;
  for (const GuiControl& control : gui_.controls()) {
    if (control.background.a > 0.0f) draw_list_.add_rect(control.rect, control.clip, control.background);
    if (control.kind == GuiControlKind::horizontal_slider) {
      const float range = control.max_value - control.min_value;
      // An empty range would divide by zero, so its knob rests at the left end; values outside the
      // range are held at the ends.
      const float share = range != 0.0f ? engine::clamp01((control.value - control.min_value) / range) : 0.0f;
      const float width = std::min(control.rect.height, 12.0f);
      // The knob travels the control's width less its own, so it never sticks out. At x 100, 212
      // wide and 20 high, a share of 0.25 puts a knob 12 wide at x 150.
      const GuiRect knob{control.rect.x + (control.rect.width - width) * share, control.rect.y, width,
                         control.rect.height};
      draw_list_.add_rect(knob, control.clip, thumb);
      // A slider's label is not drawn.
      continue;
    }
    const std::string_view label = gui_.text(control.label);
    if (!label.empty()) {
      draw_list_.add_text(control.rect, control.clip, label, gui_.text(control.font), control.font_size,
                          control.text_color, control.alignment);
    }
  }
}

}  // namespace hm::ui
