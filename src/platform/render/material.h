#pragma once
// How a surface looks: a colour, an optional texture, emission, and whether light and blending
// apply. Vertex colours always multiply in (primitives carry white).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/asset.h"
#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace hm::render {

struct Material {
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};     // multiplied with the texture
  engine::Asset<Texture> texture;                  // none: plain colour
  engine::Color emission{0.0f, 0.0f, 0.0f, 1.0f};  // added after lighting (glowing parts)
  bool lit = true;                                 // false: colour and texture alone, no light or lightmap
  bool transparent = false;                        // alpha-blended, drawn after the opaque surfaces

  // Finds a texture by its path under assets/ (the asset cache, a test table); empty with `error`.
  using TextureLookup = std::function<engine::Asset<Texture>(std::string_view path, std::string& error)>;

  // Reads the JSON material format:
  //   { "color": [r, g, b, a], "texture": "textures/wall.png", "emission": [r, g, b],
  //     "lit": true, "transparent": false }
  // Every entry is optional. nullopt with `error` naming the faulty entry.
  static std::optional<Material> parse_json(std::string_view text, const TextureLookup& textures,
                                            std::string& error);
};

}  // namespace hm::render
