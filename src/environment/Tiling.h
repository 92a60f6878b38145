#pragma once
// Marks a renderer whose baked-lighting slot a lightmap group records while the scene is authored:
// the renderer's lightmap index and scale-offset as last seen there. The game only carries it.

#include "environment/LightmapScaleOffset.h"
#include "platform/engine/component.h"

namespace hm::game {

class Tiling : public engine::Component {
 public:
  int LightMapIndexNumber = 0;         // the renderer's lightmap index
  LightmapScaleOffset LightMapOffset;  // the renderer's lightmap scale-offset
};

}  // namespace hm::game
