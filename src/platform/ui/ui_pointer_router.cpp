#include "platform/ui/ui_pointer_router.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/dropdown_list_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_scene_walk.h"

namespace hm::ui {
namespace {

constexpr std::int64_t kMousePointer = -1;

PointerEvent::Phase phase_of(const input::TouchPhase phase) {
  switch (phase) {
    case input::TouchPhase::began:
      return PointerEvent::Phase::down;
    case input::TouchPhase::moved:
    case input::TouchPhase::stationary:
      return PointerEvent::Phase::held;
    case input::TouchPhase::ended:
    case input::TouchPhase::canceled:
      return PointerEvent::Phase::up;
  }
  return PointerEvent::Phase::up;
}

// The element that decides a point: the topmost one under it that takes the pointer; -1 for none.
int element_under(const UiSceneWalk& scene, const engine::Vec2 point) {
  const std::vector<UiElement>& elements = scene.elements();
  for (auto i = static_cast<int>(elements.size()) - 1; i >= 0; --i) {
    const UiElement& element = elements[static_cast<std::size_t>(i)];
    if (element.takes_pointer && element.screen.contains(point)) return i;
  }
  return -1;
}

// The control that a point reaches, or null: the nearest control of the deciding element.
engine::Component* control_under(const UiSceneWalk& scene, const engine::Vec2 point) {
  const int decider = element_under(scene, point);
  if (decider < 0) return nullptr;
  const int control = scene.elements()[static_cast<std::size_t>(decider)].control;
  if (control < 0) return nullptr;
  const UiElement& element = scene.elements()[static_cast<std::size_t>(control)];
  if (element.button != nullptr) return element.button;
  if (element.slider != nullptr) return element.slider;
  return element.dropdown;
}

// Moves a slider to the point along its direction, from its own rectangle; true when its value changed.
bool drag_slider(Slider& slider, const engine::Vec2 point) {
  if (!slider.interactable || !slider.is_active_and_enabled()) return false;
  const UiRect* rect = slider.game_object().get_component<UiRect>();
  if (rect == nullptr) return false;
  const ScreenRect area = rect->screen_rect();
  const bool along_x = slider.direction == Slider::Direction::left_to_right ||
                       slider.direction == Slider::Direction::right_to_left;
  const float extent = along_x ? area.size.x : area.size.y;
  if (!(extent > 0.0f)) return false;
  float fraction = along_x ? (point.x - area.min.x) / extent : (point.y - area.min.y) / extent;
  if (slider.direction == Slider::Direction::right_to_left ||
      slider.direction == Slider::Direction::top_to_bottom) {
    fraction = 1.0f - fraction;
  }
  const float before = slider.value();
  slider.set_normalized_value(fraction);
  return slider.value() != before;
}

}  // namespace

void UiPointerRouter::gather(std::vector<PointerEvent>& out) {
  out.clear();
  const engine::Vec2 mouse = input::Input::pointer_position();
  if (input::Input::get_mouse_button_down(input::MouseButton::left)) {
    out.push_back({kMousePointer, mouse, PointerEvent::Phase::down});
  }
  if (input::Input::get_mouse_button_up(input::MouseButton::left)) {
    out.push_back({kMousePointer, mouse, PointerEvent::Phase::up});
  } else if (input::Input::get_mouse_button(input::MouseButton::left) &&
             !input::Input::get_mouse_button_down(input::MouseButton::left)) {
    out.push_back({kMousePointer, mouse, PointerEvent::Phase::held});
  }
  for (std::size_t i = 0; i < input::Input::touch_count(); ++i) {
    const input::Touch touch = input::Input::get_touch(i);
    out.push_back({touch.id, touch.position, phase_of(touch.phase)});
  }
}

void UiPointerRouter::route(UiSceneWalk& scene, const std::vector<PointerEvent>& events) {
  for (const PointerEvent& event : events) {
    if (event.consumed) {
      // The GUI took this pointer: whatever a widget held of it is let go without effect.
      std::erase_if(captures_, [&event](const Capture& c) { return c.pointer == event.pointer; });
      continue;
    }
    bool acted = false;
    switch (event.phase) {
      case PointerEvent::Phase::down:
        acted = down(scene, event);
        break;
      case PointerEvent::Phase::held:
        acted = held(event);
        break;
      case PointerEvent::Phase::up:
        acted = up(scene, event);
        break;
    }
    // The bindings a control ran may have shown, hidden or even destroyed elements: the next event
    // and the drawing see the UI as it is now.
    if (acted) scene.collect();
  }
}

bool UiPointerRouter::down(const UiSceneWalk& scene, const PointerEvent& event) {
  std::erase_if(captures_, [&event](const Capture& c) { return c.pointer == event.pointer; });
  // An open list is on top of everything: the tap picks from it or closes it, and goes no further.
  if (pick_from_open_dropdown(scene, event.position)) return true;
  engine::Component* control = control_under(scene, event.position);
  if (control == nullptr) return false;
  captures_.push_back({event.pointer, engine::Handle<engine::Component>(control)});
  auto* slider = dynamic_cast<Slider*>(control);
  return slider != nullptr && drag_slider(*slider, event.position);
}

bool UiPointerRouter::held(const PointerEvent& event) {
  Capture* capture = capture_of(event.pointer);
  if (capture == nullptr) return false;
  auto* slider = dynamic_cast<Slider*>(capture->control.get());
  return slider != nullptr && drag_slider(*slider, event.position);
}

bool UiPointerRouter::up(const UiSceneWalk& scene, const PointerEvent& event) {
  Capture* capture = capture_of(event.pointer);
  if (capture == nullptr) return false;
  const engine::Handle<engine::Component> pressed = capture->control;
  std::erase_if(captures_, [&event](const Capture& c) { return c.pointer == event.pointer; });
  engine::Component* control = pressed.get();
  if (control == nullptr) return false;
  if (auto* slider = dynamic_cast<Slider*>(control)) return drag_slider(*slider, event.position);
  // A press counts only when it is released over the control it went down on.
  if (control_under(scene, event.position) != control) return false;
  if (auto* button = dynamic_cast<Button*>(control)) return button->press();
  auto* dropdown = dynamic_cast<Dropdown*>(control);
  if (dropdown == nullptr || !dropdown->is_active_and_enabled()) return false;
  dropdown->set_expanded(true);
  return dropdown->expanded();
}

bool UiPointerRouter::pick_from_open_dropdown(const UiSceneWalk& scene, const engine::Vec2 point) {
  const std::vector<int>& open = scene.expanded_dropdowns();
  if (open.empty()) return false;
  // The last one drawn is on top.
  const UiElement& element = scene.elements()[static_cast<std::size_t>(open.back())];
  Dropdown& dropdown = *element.dropdown;
  for (std::size_t i = 0; i < dropdown.options().size(); ++i) {
    if (dropdown_entry_rect(element, i).contains(point)) {
      dropdown.set_expanded(false);
      dropdown.set_value(static_cast<int>(i));
      return true;
    }
  }
  for (const int index : open)
    scene.elements()[static_cast<std::size_t>(index)].dropdown->set_expanded(false);
  return true;
}

UiPointerRouter::Capture* UiPointerRouter::capture_of(const std::int64_t pointer) {
  for (Capture& capture : captures_) {
    if (capture.pointer == pointer) return &capture;
  }
  return nullptr;
}

}  // namespace hm::ui
