#pragma once
// One entry of the particle demonstration menu: its texts, the effect and where it is shown.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/template_ref.h"

namespace hm::game {

class ParticleExamples : public engine::Component {
 public:
  std::string title;
  std::string description;
  bool isWeaponEffect = false;
  engine::TemplateRef particleSystemGO;
  engine::Vec3 particlePosition;  // world units
  engine::Vec3 particleRotation;  // Euler angles, degrees
};

}  // namespace hm::game
