/*
 * Tallies each call's input: draw replaces the last-frame counts, while frames and UI commands add
 * up.
 */
#include "platform/render/null_renderer.h"

namespace hm::render {

void NullRenderer::draw(const RenderFrame& frame) {
  ++frames_;
  last_mesh_draws_ = frame.opaque.size() + frame.transparent.size();
  last_billboards_ = frame.billboards.size();
}

void NullRenderer::draw_ui(const ui::UiDrawList& list) {
  ui_commands_ += list.commands().size();
}

}  // namespace hm::render
