/*
 * Builds, decodes and saves 8-bit RGBA pictures, with stb doing the PNG and JPEG work. Loading a
 * file reads its bytes under the size cap and hands them to decode(), which checks the header's
 * dimensions before decoding pixels. Failures come back as an empty optional or false, with the
 * reason in `error`.
 */
#include "platform/render/image.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/render/file_bytes.h"

// stb's implementations live in this one file; they are third-party code, so their warnings are not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace hm::render {

Image Image::solid(const int width, const int height, const std::uint8_t r, const std::uint8_t g,
                   const std::uint8_t b, const std::uint8_t a) {
  Image image;
  // Negative sides become 0, giving an empty picture; the sides are widened to size_t before
  // multiplying so the byte count is not computed in int.
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = r;
    image.rgba[i + 1] = g;
    image.rgba[i + 2] = b;
    image.rgba[i + 3] = a;
  }
  return image;
}

std::optional<Image> Image::decode(const std::string_view bytes, std::string& error, int max_side) {
  // A caller can tighten the limit but not raise it: 20000 becomes 8192, and 0 becomes 1.
  max_side = std::clamp(max_side, 1, kMaxSide);
  // stb takes the length as an int, so the size must also fit in one before the cast below.
  if (bytes.empty() || bytes.size() > kMaxFileBytes || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "picture data is empty or larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // The header alone tells the size; refuse huge pictures before any pixel memory is taken.
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    error = std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || width > max_side || height > max_side) {
    error = "picture is " + std::to_string(width) + "x" + std::to_string(height) + ", outside 1.." +
            std::to_string(max_side) + " pixels per side";
    return std::nullopt;
  }
  // The final argument 4 makes stb expand every picture to RGBA, while `channels` still reports
  // the file's own count. The copy below therefore uses 4: a 2x2 RGB picture yields 16 bytes, not
  // 12. The unique_ptr returns stb's buffer through its own free function on every path out.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
  if (pixels == nullptr) {
    error = std::string("picture could not be decoded (") + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels.get(),
                    pixels.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  return image;
}

std::optional<Image> Image::load_file(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> bytes = read_file_bytes(file, kMaxFileBytes, error);
  if (!bytes) return std::nullopt;
  // decode() knows nothing of the file, so its message is collected separately and prefixed with
  // the path; read errors already name it.
  std::string fault;
  std::optional<Image> image = decode(*bytes, fault);
  if (!image) error = file.string() + ": " + fault;
  return image;
}

bool Image::save_png(const std::filesystem::path& file, std::string& error) const {
  // stb gets only a pointer and dimensions, so a buffer that does not match them would be read out
  // of bounds. The fields are public and can be changed apart, hence the check.
  if (empty() || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "no picture to save";
    return false;
  }
  // stb writes through C stdio itself; the path is passed as is, never through a shell.
  if (stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool Image::save_grey_png(const std::filesystem::path& file, std::string& error) const {
  if (empty() || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "no picture to save";
    return false;
  }
  std::vector<std::uint8_t> grey(rgba.size() / 4);
  // Takes byte 0 of each 4-byte pixel, so grey[2] comes from rgba[8]; green, blue and alpha are
  // dropped.
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = rgba[i * 4];
  // One channel per pixel makes the row stride equal to the width, where save_png() needs width *
  // 4.
  if (stbi_write_png(file.string().c_str(), width, height, 1, grey.data(), width) == 0) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace hm::render
