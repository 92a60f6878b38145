#pragma once
// Draws a gathered frame. The GPU renderer lives with the device layer (src/platform/desktop);
// headless runs and tests use the NullRenderer.

#include "platform/render/render_frame.h"
#include "platform/render/ui_draw_list.h"

namespace hm::render {

class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  virtual ~Renderer() = default;

  // Clears the viewport (or only its depth, for an overlay camera) and draws the frame's meshes,
  // sky, decals and billboards. Called once per camera, main camera first.
  virtual void draw(const RenderFrame& frame) = 0;
  // The cameras of this frame are drawn; the UI layers follow.
  virtual void end_scene() {}
  // Draws a UI layer over everything drawn so far this frame, in the list's paint order.
  virtual void draw_ui(const ui::UiDrawList& list) = 0;
};

}  // namespace hm::render
