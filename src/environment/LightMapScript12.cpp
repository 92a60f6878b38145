/*
 * Gives LightmapGroup its records and lightmaps on creation.
 */
#include "environment/LightMapScript12.h"

#include <climits>

#include "environment/LightmapGroup.h"

namespace hm::game {

void LightMapScript12::awake() {
  LightmapGroup::append(J_renderer, J_Lightmap, "LightMapScript12");
}

// With INT_MAX as group size, only negative or overflowing indices are refused.
void LightMapScript12::ApplyLights(const std::vector<RendererInfo>& infos, const int lightmapOffsetIndex) {
  LightmapGroup::apply(infos, lightmapOffsetIndex, INT_MAX, "LightMapScript12");
}

}  // namespace hm::game
