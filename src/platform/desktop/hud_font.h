#pragma once
// The game's text font, DejaVu Sans Bold from Debian's fonts-dejavu-core, baked into Dear ImGui's
// atlas at a ladder of sizes so that text of any HUD size is drawn from a bake at least as large and
// shrunk, never blown up from a small one. The file is checked before ImGui sees it: ImGui stops the
// program on a font it cannot parse, and a missing or damaged font must only cost the game its looks:
// one error line naming the file, then a stand-in (the regular weight the game also ships, the
// Debian package's copy, or at last ImGui's built-in font), so the HUD always has letters.

#include <imgui.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace hm::desktop {

class HudFont {
 public:
  // Pixel sizes baked, smallest first.
  static constexpr std::array<float, 6> kSizes = {14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f};

  // The game's font first, then its stand-ins in the order they are tried.
  static std::vector<std::filesystem::path> candidates();
  // Whether `bytes` hold a TrueType font that can be baked; false with `error` saying why.
  static bool usable(const std::vector<unsigned char>& bytes, std::string& error);

  // Adds the first usable font of `files` to the current ImGui context's atlas (before its first
  // frame), or the built-in font when none is. When the first file is not the one used, one error
  // line names it, says why and names the stand-in.
  void load_into_atlas(const std::vector<std::filesystem::path>& files = candidates());
  // The file whose letters are drawn; empty for the built-in font.
  const std::filesystem::path& file() const { return file_; }
  // The bake to draw text of `size` pixels with.
  ImFont* for_size(float size) const;

 private:
  std::vector<unsigned char> bytes_;  // ImGui reads the font from here while it bakes
  std::vector<ImFont*> fonts_;        // one per kSizes entry, or the built-in font alone
  std::filesystem::path file_;
};

}  // namespace hm::desktop
