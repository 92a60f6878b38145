#include "platform/render/render_frame.h"

namespace hm::render {

void RenderFrame::clear() {
  has_camera = false;
  clear_color = {0.0f, 0.0f, 0.0f, 1.0f};
  sun = {};
  point_lights.clear();
  opaque.clear();
  transparent.clear();
  billboards.clear();
}

}  // namespace hm::render
