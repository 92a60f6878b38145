#pragma once
// What the three lightmap components share: appending a group's lightmaps to the scene's list of
// lightmap sets and re-pointing the group's renderers into the appended part.

#include <string_view>
#include <vector>

#include "environment/RendererInfo.h"
#include "platform/engine/asset.h"
#include "platform/render/texture.h"

namespace hm::game {

class LightmapGroup {
 public:
  // Appends `lightmaps` to the current scene's lightmap sets and points each record's renderer at
  // the appended set of its index. Returns the number of sets found before, or -1 when nothing was
  // done (no records, or records without lightmaps). `owner` names the component in log lines.
  static int append(const std::vector<RendererInfo>& records,
                    const std::vector<engine::Asset<render::Texture>>& lightmaps, std::string_view owner);

  // Points each record's renderer at set `offset` + its index with its scale-offset. A record whose
  // renderer is gone is skipped; one whose index is negative or not below `group_size` gets no
  // lightmap rather than another group's set.
  static void apply(const std::vector<RendererInfo>& records, int offset, int group_size,
                    std::string_view owner);
};

}  // namespace hm::game
