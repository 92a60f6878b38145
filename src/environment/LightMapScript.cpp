/*
 * Passes its records and lightmaps to LightmapGroup when created.
 */
#include "environment/LightMapScript.h"

#include <climits>

#include "environment/LightmapGroup.h"

namespace hm::game {

void LightMapScript::awake() {
  LightmapGroup::append(J_renderer, J_Lightmap, "LightMapScript");
}

// INT_MAX sets no real group limit; negative indices still get no lightmap.
void LightMapScript::ApplyLights(const std::vector<RendererInfo>& infos, const int lightmapOffsetIndex) {
  LightmapGroup::apply(infos, lightmapOffsetIndex, INT_MAX, "LightMapScript");
}

}  // namespace hm::game
