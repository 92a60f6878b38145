#pragma once
// One frame's view of the retained UI: canvases in draw order, each walked depth first in hierarchy
// order (active objects only), with every element's widgets and its screen rectangle. Layout runs
// during the walk, parents before children. The pointer router and the draw list read the result
// within the same GUI pass; the pointers in it do not outlive that pass.

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/screen_rect.h"

namespace hm::ui {

class Button;
class Canvas;
class Dropdown;
class Image;
class Slider;
class Text;
class UiRect;

struct UiElement {
  UiRect* rect = nullptr;
  Image* image = nullptr;        // enabled only
  Text* text = nullptr;          // enabled only
  Button* button = nullptr;      // enabled only
  Slider* slider = nullptr;      // enabled only
  Dropdown* dropdown = nullptr;  // enabled only
  ScreenRect screen;             // pixels, bottom-left origin
  float scale = 1.0f;            // screen pixels per canvas unit at this element
  int control = -1;              // index of the element whose control takes this one's pointer, or -1
  bool takes_pointer = false;    // has an image or text that is a raycast target
};

class UiSceneWalk {
 public:
  // Lays out and lists every element of every enabled canvas, in draw order.
  void collect();
  const std::vector<UiElement>& elements() const { return elements_; }
  // The expanded drop-downs seen in this walk, in draw order (their lists draw on top).
  const std::vector<int>& expanded_dropdowns() const { return expanded_; }

 private:
  void walk(engine::GameObject& object, int control);

  std::vector<Canvas*> canvases_;
  std::vector<UiElement> elements_;
  std::vector<int> expanded_;
};

}  // namespace hm::ui
