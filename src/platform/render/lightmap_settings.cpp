/*
 * Finds or creates the current world's LightmapSettings and looks up its colour maps.
 */
#include "platform/render/lightmap_settings.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace hm::render {

LightmapSettings* LightmapSettings::find() {
  if (!engine::World::has_current()) return nullptr;
  return engine::World::current().find_first_of_type<LightmapSettings>();
}

LightmapSettings& LightmapSettings::for_current_scene() {
  if (LightmapSettings* existing = find()) return *existing;
  return engine::World::current().create_object("LightmapSettings").add_component<LightmapSettings>();
}

const Texture* LightmapSettings::color_map(const int index) const {
  // With two sets, indices 0 and 1 reach an entry, while -1 and 2 give null instead of reading
  // outside the list.
  if (index < 0 || static_cast<std::size_t>(index) >= sets.size()) return nullptr;
  return sets[static_cast<std::size_t>(index)].color.get();
}

}  // namespace hm::render
