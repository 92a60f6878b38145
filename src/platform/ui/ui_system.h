#pragma once
// The UI's part of the frame loop, in the GUI pass after every component's on_gui():
//   1. layout: each canvas takes the screen's size, each UiRect follows its parent;
//   2. the immediate-mode pass ends (its controls become the recorded last pass);
//   3. the pointer (mouse and touches): first the GUI controls, then the widgets of the canvases;
//   4. the draw list: canvases in sort order, each in hierarchy order, the open drop-down lists,
//      then the GUI controls on top.
// Nothing here allocates in a steady frame: every buffer keeps its storage.
//
// The executable hands draw_list() to the renderer (render::RenderSystem::add_ui_layer).

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/world_system.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/gui_recorder.h"
#include "platform/ui/ui_pointer_router.h"
#include "platform/ui/ui_scene_walk.h"

namespace hm::ui {

class UiSystem : public engine::WorldSystem {
 public:
  // The current world's UI system, or null when it has none.
  static UiSystem* current();

  void gui_pass(engine::World& world) override;

  GuiRecorder& gui() { return gui_; }
  const GuiRecorder& gui() const { return gui_; }
  // What to draw over the scene this frame (valid until the next GUI pass).
  const UiDrawList& draw_list() const { return draw_list_; }

 private:
  void route_gui_pointer();
  void build_draw_list();
  void draw_widgets();
  void draw_open_dropdowns();
  void draw_gui_controls();

  GuiRecorder gui_;
  UiSceneWalk scene_;
  UiPointerRouter router_;
  std::vector<PointerEvent> events_;
  UiDrawList draw_list_;
  std::optional<std::int64_t> gui_pointer_;  // the pointer that went down on a GUI control
};

}  // namespace hm::ui
