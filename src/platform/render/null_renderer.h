#pragma once
// A renderer without a device: it draws nothing and counts what it was given, for headless runs
// and tests.

#include <cstddef>

#include "platform/render/renderer.h"

namespace hm::render {

class NullRenderer : public Renderer {
 public:
  void draw(const RenderFrame& frame) override;
  void draw_ui(const ui::UiDrawList& list) override;

  std::size_t frames() const { return frames_; }  // camera frames drawn (one per camera per frame)
  // Counts of the last camera frame.
  std::size_t last_mesh_draws() const { return last_mesh_draws_; }
  std::size_t last_billboards() const { return last_billboards_; }
  std::size_t ui_commands() const { return ui_commands_; }  // UI commands of every frame so far

 private:
  std::size_t frames_ = 0;
  std::size_t last_mesh_draws_ = 0;
  std::size_t last_billboards_ = 0;
  std::size_t ui_commands_ = 0;
};

}  // namespace hm::render
