#pragma once
// The frame loop's drawing step: gathers what the main camera sees (every enabled mesh renderer
// inside its view on the layers it shows, the lights, the scene's environment, the bullet holes),
// lets the contributors add theirs (the particles), hands the frame to the Renderer; does the same
// for each overlay camera (the weapon in hand); then draws the UI layers on top in the order they
// were added (the retained UI, then the immediate-mode GUI), then the contributors' overlays.
// Before a frame it gives the still renderers that appeared since the last their occlusion lightmap:
// the one stored for them, or one baked beside the frame.
// The World skips it in headless runs.

#include <memory>
#include <vector>

#include "platform/engine/world_system.h"
#include "platform/render/frame_contributor.h"
#include "platform/render/occlusion_bake.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"
#include "platform/render/stored_lightmaps.h"

namespace hm::render {

class Camera;

class RenderSystem : public engine::WorldSystem {
 public:
  explicit RenderSystem(std::unique_ptr<Renderer> renderer);

  void render(engine::World& world) override;

  // Adds a contributor that outlives this system (or is removed first); called in the order added.
  void add_contributor(FrameContributor& contributor);
  void remove_contributor(const FrameContributor& contributor);
  // Adds a UI layer drawn over the scene every frame; the list must outlive this system or be
  // removed first. Its owner refills it each frame.
  void add_ui_layer(const ui::UiDrawList& list);
  void remove_ui_layer(const ui::UiDrawList& list);

  // Fills `frame` with what `camera` sees; the render step calls it with Camera::main(), then
  // with each overlay camera (ClearMode::depth_only).
  static void gather(const Camera& camera, RenderFrame& frame);
  // Units the camera sees: its far clip, or the quality level's fog distance when that is nearer.
  static float view_distance(const Camera& camera, const RenderQuality& quality);

  Renderer& renderer() const { return *renderer_; }
  // Whether each frame waits for the occlusion bakes it started (a run that saves a picture must give
  // the same picture every time); off by default, so that a bake never stops the game.
  void set_wait_for_bakes(bool wait) { wait_for_bakes_ = wait; }
  OcclusionBake& occlusion() { return occlusion_; }
  // The frame of the last camera drawn.
  const RenderFrame& last_frame() const { return frame_; }

 private:
  void draw_camera(engine::World& world, const Camera& camera);

  std::unique_ptr<Renderer> renderer_;
  std::vector<FrameContributor*> contributors_;
  std::vector<const ui::UiDrawList*> ui_layers_;
  std::vector<const Camera*> overlays_;  // reused every frame
  StoredLightmaps stored_;
  OcclusionBake occlusion_;
  bool wait_for_bakes_ = false;
  RenderFrame frame_;
};

}  // namespace hm::render
