/*
 * Turns a picture file into a texture that keeps the default sampling, and passes on load
 * failures.
 */
#include "platform/render/texture.h"

namespace hm::render {

std::optional<Texture> Texture::load_file(const std::filesystem::path& file, std::string& error) {
  std::optional<Image> image = Image::load_file(file, error);
  if (!image) return std::nullopt;
  Texture texture;
  texture.image = std::move(*image);
  return texture;
}

}  // namespace hm::render
