#pragma once
// A module that adds to the scene's frame besides mesh renderers (the particle systems add their
// live particles as billboards), or draws over it once the scene is drawn (the UI). Each is called
// once per rendered frame, in the order it was added to the RenderSystem.

#include "platform/render/render_frame.h"

namespace hm::engine {
class World;
}

namespace hm::render {

class Camera;

class FrameContributor {
 public:
  FrameContributor() = default;
  FrameContributor(const FrameContributor&) = delete;
  FrameContributor& operator=(const FrameContributor&) = delete;
  virtual ~FrameContributor() = default;

  // Adds to `frame` before it is drawn; `camera` is the camera it is drawn from.
  virtual void contribute(engine::World& /*world*/, const Camera& /*camera*/, RenderFrame& /*frame*/) {}
  // Draws over the finished scene (screen space), after every contributor's scene part.
  virtual void draw_overlay(engine::World& /*world*/) {}
};

}  // namespace hm::render
