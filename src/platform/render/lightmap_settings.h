#pragma once
// The scene's baked lighting: an ordered list of lightmap sets that renderers index with their
// lightmap_index. The list belongs to the loaded scene: it lives on a LightmapSettings component in
// that scene and goes when the scene is unloaded, so each scene brings its own.

#include <memory>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/component.h"
#include "platform/render/texture.h"

namespace hm::render {

// One baked lightmap: its colour map and, optionally, its dominant-direction map.
struct LightmapSet {
  engine::Asset<Texture> color;
  engine::Asset<Texture> direction;  // may be empty
};

class LightmapSettings : public engine::Component {
 public:
  std::vector<LightmapSet> sets;  // renderers index this list

  // The scene's list, or null when the scene has none yet.
  static LightmapSettings* find();
  // The scene's list, created empty on a new object "LightmapSettings" of the current scene when
  // there is none (that object is unloaded with the scene).
  static LightmapSettings& for_current_scene();

  // The colour map of set `index`, or null when there is no such set.
  const Texture* color_map(int index) const;
};

}  // namespace hm::render
