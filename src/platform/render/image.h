#pragma once
// An 8-bit RGBA picture in memory, rows from the top, decoded from PNG or JPEG.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm::render {

struct Image {
  // Largest side in pixels and largest file accepted; bigger pictures are refused before decoding.
  static constexpr int kMaxSide = 8192;
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  int width = 0;                   // pixels
  int height = 0;                  // pixels
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

  bool empty() const { return width == 0 || height == 0; }

  // A picture of one colour (components 0..255).
  static Image solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a = 255);
  // Decodes PNG or JPEG bytes (a download, a file); nullopt with `error` when they are not a picture
  // or are too large. `max_side` (pixels, at most kMaxSide) tightens the size check for outside data.
  static std::optional<Image> decode(std::string_view bytes, std::string& error, int max_side = kMaxSide);
  static std::optional<Image> load_file(const std::filesystem::path& file, std::string& error);
  // Writes a PNG file; false with `error` when it cannot be written.
  bool save_png(const std::filesystem::path& file, std::string& error) const;
  // Writes the red channel alone as a grey PNG file (a lightmap); false with `error`.
  bool save_grey_png(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace hm::render
