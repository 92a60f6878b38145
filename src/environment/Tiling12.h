#pragma once
// The same marker as Tiling under a second name; no lightmap group collects it.

#include "environment/LightmapScaleOffset.h"
#include "platform/engine/component.h"

namespace hm::game {

class Tiling12 : public engine::Component {
 public:
  int LightMapIndexNumber = 0;         // the renderer's lightmap index
  LightmapScaleOffset LightMapOffset;  // the renderer's lightmap scale-offset
};

}  // namespace hm::game
