/*
 * Logs its lightmap count, then leaves the appending to LightmapGroup.
 */
#include "environment/LightMapScript1.h"

#include <climits>
#include <string>

#include "environment/LightmapGroup.h"
#include "platform/engine/log.h"

namespace hm::game {

void LightMapScript1::awake() {
  // Returning here keeps a group without records out of the log; append() would do nothing for it
  // anyway.
  if (J_renderer.empty()) return;
  engine::Log::info("Lightmap length" + std::to_string(J_Lightmap.size()));
  LightmapGroup::append(J_renderer, J_Lightmap, "LightMapScript1");
}

void LightMapScript1::ApplyLights(const std::vector<RendererInfo>& infos, const int lightmapOffsetIndex) {
  LightmapGroup::apply(infos, lightmapOffsetIndex, INT_MAX, "LightMapScript1");
}

}  // namespace hm::game
