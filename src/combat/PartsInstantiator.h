#pragma once
// Clones a limb template where a body part broke. The four limb fields only hold the templates for
// the events that pass them back; the code never reads them.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/template_ref.h"

namespace hm::game {

class PartsInstantiator : public engine::Component {
 public:
  engine::TemplateRef RightArm;
  engine::TemplateRef LeftArm;
  engine::TemplateRef RightLeg;
  engine::TemplateRef LeftLeg;

  // A copy of `objectToInstantiate` at `location`'s world position and rotation, unparented. A binding
  // passes both as "arguments".
  void InstantiatePart(const engine::GameObject* objectToInstantiate, const engine::GameObject* location);
};

}  // namespace hm::game
