#pragma once
// Flickers the light on its object: the intensity follows a row of Perlin noise over game time,
// between the two limits. Each light draws its own row on its first frame.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/light.h"

namespace hm::game {

class Lightflicker : public engine::Component {
 public:
  float minFlickerIntensity = 0.5f;       // at noise 0
  float maxFlickerIntensity = 2.5f;       // at noise 1
  engine::Handle<render::Light> mylight;  // found on this object every frame
  float randomintensity = 0.0f;           // this light's noise row, 0 to 6

  void start() override;
  void update() override;
};

}  // namespace hm::game
