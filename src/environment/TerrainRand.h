#pragma once
// Settings for scattering copies of a template with random turns; scene data only.

#include "platform/engine/component.h"
#include "platform/engine/template_ref.h"

namespace hm::game {

class TerrainRand : public engine::Component {
 public:
  engine::TemplateRef templateObject;
  int count = 1000;
  float randomRotationX = 0.0f;  // degrees
  float randomRotationY = 0.0f;  // degrees
  float randomRotationZ = 0.0f;  // degrees
};

}  // namespace hm::game
