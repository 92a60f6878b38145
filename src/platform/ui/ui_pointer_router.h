#pragma once
// Delivers the pointer (the mouse's left button and every touch) to the retained widgets listed by
// a UiSceneWalk. The topmost element under the point that takes the pointer (an image or text that
// is a raycast target) decides; its nearest control, on itself or an ancestor, gets the event:
// - a button is pressed when a pointer goes down and comes up over it;
// - a slider follows the pointer from the moment it goes down on it until it comes up;
// - a drop-down opens on a tap, and while it is open the next tap picks the entry under it or, off
//   its entries, just closes it.
// Controls that are not interactable (or disabled) still block what lies below them.

#include <cstdint>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::ui {

class UiSceneWalk;
struct UiElement;

// One pointer's state this frame.
struct PointerEvent {
  enum class Phase : std::uint8_t { down, held, up };
  std::int64_t pointer = 0;  // -1 for the mouse, else the touch id
  engine::Vec2 position;     // pixels from the bottom-left corner
  Phase phase = Phase::down;
  bool consumed = false;  // taken by the immediate-mode GUI
};

class UiPointerRouter {
 public:
  // This frame's pointer events from hm::input::Input, into `out` (cleared first).
  static void gather(std::vector<PointerEvent>& out);

  // Delivers the events in order. After a control acted (a press, a pick, a new slider value) the
  // walk is collected again, so later events and the drawing see what its bindings changed.
  void route(UiSceneWalk& scene, const std::vector<PointerEvent>& events);

 private:
  struct Capture {
    std::int64_t pointer = 0;
    engine::Handle<engine::Component> control;  // the button or slider the pointer went down on
  };

  // Each returns whether a control acted.
  bool down(const UiSceneWalk& scene, const PointerEvent& event);
  bool held(const PointerEvent& event);
  bool up(const UiSceneWalk& scene, const PointerEvent& event);
  bool pick_from_open_dropdown(const UiSceneWalk& scene, engine::Vec2 point);
  Capture* capture_of(std::int64_t pointer);

  std::vector<Capture> captures_;
};

}  // namespace hm::ui
