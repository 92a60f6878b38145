#pragma once
// Hands every live particle of the enabled particle systems to the frame as a camera-facing square:
// its size grows or shrinks over its life, it fades out when the system says so, and a system with
// a stretch draws its particles drawn out along their motion on screen (sparks, blood spray).

#include "platform/render/frame_contributor.h"

namespace hm::particles {

class ParticleFrameContributor : public render::FrameContributor {
 public:
  void contribute(engine::World& world, const render::Camera& camera, render::RenderFrame& frame) override;
};

}  // namespace hm::particles
