#pragma once
// A picture prepared for drawing: pixels plus how they are sampled. Shared between materials,
// lightmap sets and UI images; the GPU renderer uploads each once and drops it when the last
// holder lets go.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/image.h"
#include "platform/render/resource_serial.h"

namespace hm::render {

enum class TextureWrap {
  repeat,  // coordinates outside 0..1 tile the picture
  clamp,   // coordinates outside 0..1 take the edge pixel (UI, lightmaps)
};

struct Texture {
  Image image;
  TextureWrap wrap = TextureWrap::repeat;
  bool smooth = true;     // linear filtering; false for crisp pixel art
  bool mipmaps = true;    // smaller copies for distant surfaces; the quality texture limit skips the largest
  ResourceSerial serial;  // identifies this data to the GPU renderer

  // A texture of a PNG or JPEG file; nullopt with `error` when the file is not a usable picture.
  static std::optional<Texture> load_file(const std::filesystem::path& file, std::string& error);
};

}  // namespace hm::render
