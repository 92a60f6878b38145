/*
 * Readies a frame for refilling; camera matrices, eye, viewport, quality and environment keep
 * their old values, so the filler must set them.
 */
#include "platform/render/render_frame.h"

namespace hm::render {

void RenderFrame::clear() {
  has_camera = false;
  clear_color = {0.0f, 0.0f, 0.0f, 1.0f};
  clear_color_buffer = true;
  draw_sky = false;
  sun = {};
  point_lights.clear();
  opaque.clear();
  opaque_batches.clear();
  shadow_casters.clear();
  shadow_batches.clear();
  transparent.clear();
  billboards.clear();
  decals.clear();
}

}  // namespace hm::render
