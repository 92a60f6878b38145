/*
 * Flattens the enabled canvases into one list of elements, rebuilt from nothing by each collect().
 * It sorts the canvases, applies each one's placement and hands its child objects to walk(), which
 * recurses and appends to elements_ and expanded_. An element is appended before those below it,
 * so a higher index is drawn later. Links between entries are indices, because the vector may move
 * its entries as it grows.
 */
#include "platform/ui/ui_scene_walk.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace hm::ui {
namespace {

template <class T>
T* enabled_component(const engine::GameObject& object) {
  T* component = object.get_component<T>();
  return component != nullptr && component->enabled() ? component : nullptr;
}

}  // namespace

void UiSceneWalk::collect() {
  elements_.clear();
  expanded_.clear();
  canvases_.assign(Canvas::all_enabled().begin(), Canvas::all_enabled().end());
  // std::sort does not keep ties in order, so equal sort orders fall back to the serial: orders 0,
  // 0, 1 with serials 9, 4, 2 come out as serials 4, 9, 2.
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
    return a->game_object().serial() < b->game_object().serial();
  });
  for (Canvas* canvas : canvases_) {
    canvas->apply_placement();
    engine::GameObject& root = canvas->game_object();
    for (const engine::SlotId child : root.transform().children()) {
      if (engine::GameObject* object = engine::resolve_object(child)) walk(*object, -1);
    }
  }
}

void UiSceneWalk::walk(engine::GameObject& object, int control) {
  // Drops the whole subtree, not just this object.
  if (!object.active_in_hierarchy()) return;
  // A canvas inside a canvas draws on its own turn.
  if (enabled_component<Canvas>(object) != nullptr) return;
  // An object without a UiRect gets no entry, but its children are still walked and inherit the
  // control unchanged.
  if (UiRect* rect = object.get_component<UiRect>()) {
    // Must come before screen_rect() is read and before the children are walked, since both depend
    // on where this element now stands.
    rect->follow_parent();
    UiElement element;
    element.rect = rect;
    element.image = enabled_component<Image>(object);
    element.text = enabled_component<Text>(object);
    element.button = enabled_component<Button>(object);
    element.slider = enabled_component<Slider>(object);
    element.dropdown = enabled_component<Dropdown>(object);
    element.screen = rect->screen_rect();
    element.scale = std::fabs(object.transform().lossy_scale().y);
    element.takes_pointer = (element.image != nullptr && element.image->raycast_target) ||
                            (element.text != nullptr && element.text->raycast_target);
    const int index = static_cast<int>(elements_.size());
    // The nearest enabled control wins: a button at index 3 gives its plain text child control 3,
    // while a slider nested in it at index 5 takes 5 and passes 5 on to its own children.
    if (element.button != nullptr || element.slider != nullptr || element.dropdown != nullptr)
      control = index;
    element.control = control;
    if (element.dropdown != nullptr && element.dropdown->expanded()) expanded_.push_back(index);
    elements_.push_back(element);
  }
  for (const engine::SlotId child : object.transform().children()) {
    if (engine::GameObject* below = engine::resolve_object(child)) walk(*below, control);
  }
}

}  // namespace hm::ui
