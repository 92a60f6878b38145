#pragma once
// Draws a gathered frame. The GPU renderer lives with the device layer (src/platform/desktop);
// headless runs and tests use the NullRenderer.

#include "platform/render/render_frame.h"
#include "platform/ui/ui_draw_list.h"

namespace hm::render {

class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  virtual ~Renderer() = default;

  // Clears the viewport and draws the frame's meshes and billboards.
  virtual void draw(const RenderFrame& frame) = 0;
  // Draws a UI layer over everything drawn so far this frame, in the list's paint order.
  virtual void draw_ui(const ui::UiDrawList& list) = 0;
};

}  // namespace hm::render
