/*
 * Tells the engine's registry which UI components exist, under which names, and what each exposes.
 * One function holds a builder chain per component: field() pairs a name with a pointer to a data
 * member, operation() a name with a method. The names are plain strings, so renaming a C++ member
 * leaves them as they are, while changing a string changes the name that data has to use.
 */
#include "platform/ui/ui_types.h"

#include "platform/engine/binding.h"
#include "platform/engine/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_rect.h"

namespace hm::ui {

// UiRect names this function as a friend, which lets the chain below reach its private member; a
// separate helper function would need a friend declaration of its own.
void register_ui_types(engine::Registry& registry) {
  registry.component<Canvas>("Canvas")
      .field("scale_mode", &Canvas::scale_mode)
      .field("reference_resolution", &Canvas::reference_resolution)
      .field("match_width_or_height", &Canvas::match_width_or_height)
      .field("sort_order", &Canvas::sort_order);

  // anchored_position binds to the stored member and not to set_anchored_position(), so loading it
  // moves nothing by itself; awake() places the Transform from it. The applied anchor point and
  // the placed flag are run-time state and stay unregistered.
  registry.component<UiRect>("UiRect")
      .field("anchor_min", &UiRect::anchor_min)
      .field("anchor_max", &UiRect::anchor_max)
      .field("pivot", &UiRect::pivot)
      .field("size_delta", &UiRect::size_delta)
      .field("anchored_position", &UiRect::anchored_position_);

  // The fill_amount field names the member itself, so setting the field does not go through the
  // SetFillAmount operation.
  registry.component<Image>("Image")
      .field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("fill_method", &Image::fill_method)
      .field("fill_amount", &Image::fill_amount_)
      .field("raycast_target", &Image::raycast_target)
      .operation("SetFillAmount", &Image::SetFillAmount);

  registry.component<Text>("Text")
      .field("text", &Text::text_)
      .field("font", &Text::font)
      .field("font_size", &Text::font_size)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("raycast_target", &Text::raycast_target)
      .operation("SetText", &Text::SetText);

  registry.component<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("on_click", &Button::on_click)
      .operation("Press", &Button::Press);

  // The range and the value are bound as three separate members, none of them by way of SetValue.
  registry.component<Slider>("Slider")
      .field("direction", &Slider::direction)
      .field("whole_numbers", &Slider::whole_numbers)
      .field("interactable", &Slider::interactable)
      .field("fill_rect", &Slider::fill_rect)
      .field("handle_rect", &Slider::handle_rect)
      .field("min_value", &Slider::min_value_)
      .field("max_value", &Slider::max_value_)
      .field("value", &Slider::value_)
      .field("on_value_changed", &Slider::on_value_changed)
      .operation("SetValue", &Slider::SetValue);

  registry.component<Dropdown>("Dropdown")
      .field("interactable", &Dropdown::interactable)
      .field("caption_text", &Dropdown::caption_text)
      .field("item_height", &Dropdown::item_height)
      .field("item_font_size", &Dropdown::item_font_size)
      .field("item_color", &Dropdown::item_color)
      .field("item_text_color", &Dropdown::item_text_color)
      .field("options", &Dropdown::options_)
      .field("value", &Dropdown::value_)
      .field("on_value_changed", &Dropdown::on_value_changed)
      .operation("SetValue", &Dropdown::SetValue);

  // No scene fields: a move under way is not copied into a clone, the clone stands where it was cloned.
  registry.component<Tween>("Tween");
}

}  // namespace hm::ui
