/*
 * Stacks a group's lightmaps behind those the scene already has and shifts the group's renderer
 * indices by the number found. append() builds the longer list aside, lets apply() set the
 * renderers, and then replaces the scene's list in one move.
 */
#include "environment/LightmapGroup.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/log.h"
#include "platform/render/lightmap_settings.h"

namespace hm::game {

int LightmapGroup::append(const std::vector<RendererInfo>& records,
                          const std::vector<engine::Asset<render::Texture>>& lightmaps,
                          const std::string_view owner) {
  if (records.empty()) return -1;
  if (lightmaps.empty()) {
    // Offsetting by the scene's count would point the renderers at sets that are not theirs.
    engine::Log::warning(std::string(owner) + ": " + std::to_string(records.size()) +
                         " renderer records but no lightmaps; the renderers keep their lighting");
    return -1;
  }
  render::LightmapSettings& settings = render::LightmapSettings::for_current_scene();
  // Taken before anything is added, this count is the index of the group's first set. With 3 sets
  // found and 2 lightmaps added, record index 1 becomes 4, while index 2 is outside the group and
  // becomes -1.
  const int found = static_cast<int>(settings.sets.size());
  std::vector<render::LightmapSet> sets;
  sets.reserve(settings.sets.size() + lightmaps.size());
  sets = settings.sets;
  for (const engine::Asset<render::Texture>& map : lightmaps) sets.push_back(render::LightmapSet{map, {}});
  apply(records, found, static_cast<int>(lightmaps.size()), owner);
  settings.sets = std::move(sets);
  return found;
}

void LightmapGroup::apply(const std::vector<RendererInfo>& records, const int offset, const int group_size,
                          const std::string_view owner) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RendererInfo& record = records[i];
    render::MeshRenderer* renderer = record.renderer.get();
    if (renderer == nullptr) {
      engine::Log::warning(std::string(owner) + ": renderer record " + std::to_string(i) +
                           " names no renderer; skipped");
      continue;
    }
    // Added in 64 bits because callers may pass INT_MAX as group size, where offset plus index
    // could overflow an int.
    const std::int64_t index = static_cast<std::int64_t>(offset) + record.lightmapIndex;
    const bool in_group =
        record.lightmapIndex >= 0 && record.lightmapIndex < group_size && index <= INT32_MAX;
    if (!in_group) {
      engine::Log::warning(std::string(owner) + ": renderer record " + std::to_string(i) + " uses lightmap " +
                           std::to_string(record.lightmapIndex) + " of " + std::to_string(group_size) +
                           "; the renderer gets no lightmap");
    }
    renderer->lightmap_index = in_group ? static_cast<int>(index) : -1;
    // Written even when the index is -1. The record packs scale in x and y, offset in z and w.
    renderer->lightmap_scale = {record.lightmapOffsetScale.x, record.lightmapOffsetScale.y};
    renderer->lightmap_offset = {record.lightmapOffsetScale.z, record.lightmapOffsetScale.w};
  }
}

}  // namespace hm::game
