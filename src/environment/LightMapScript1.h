#pragma once
// Restores a group's baked lighting when it is created: appends its lightmaps to the scene's list of
// lightmap sets and points its recorded renderers into the appended part. Several groups in one
// scene stack, each after the list it finds at its own creation.
// Also logs "Lightmap length" and its lightmap count when it applies them.

#include <vector>

#include "environment/RendererInfo.h"
#include "platform/engine/asset.h"
#include "platform/engine/component.h"
#include "platform/render/texture.h"

namespace hm::game {

class LightMapScript1 : public engine::Component {
 public:
  bool FillData = false;                                   // an authoring request to capture the records
  std::vector<RendererInfo> J_renderer;                    // in capture order
  std::vector<engine::Asset<render::Texture>> J_Lightmap;  // colour maps the records' indices refer to

  void awake() override;

  // Points each record's renderer at set `lightmapOffsetIndex` + its index with its scale-offset.
  static void ApplyLights(const std::vector<RendererInfo>& infos, int lightmapOffsetIndex);
};

}  // namespace hm::game
