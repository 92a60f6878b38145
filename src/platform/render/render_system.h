#pragma once
// The frame loop's drawing step: gathers what the main camera sees (every enabled mesh renderer
// inside its view, the lights, the scene's environment), lets the contributors add theirs (the
// particles), hands the frame to the Renderer, then runs the contributors' overlays (the UI) on top.
// The World skips it in headless runs.

#include <memory>
#include <vector>

#include "platform/engine/world_system.h"
#include "platform/render/frame_contributor.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"

namespace hm::render {

class Camera;

class RenderSystem : public engine::WorldSystem {
 public:
  explicit RenderSystem(std::unique_ptr<Renderer> renderer);

  void render(engine::World& world) override;

  // Adds a contributor that outlives this system (or is removed first); called in the order added.
  void add_contributor(FrameContributor& contributor);
  void remove_contributor(const FrameContributor& contributor);

  // Fills `frame` with what `camera` sees; the render step calls it with Camera::main().
  static void gather(const Camera& camera, RenderFrame& frame);

  Renderer& renderer() const { return *renderer_; }
  const RenderFrame& last_frame() const { return frame_; }

 private:
  std::unique_ptr<Renderer> renderer_;
  std::vector<FrameContributor*> contributors_;
  RenderFrame frame_;
};

}  // namespace hm::render
