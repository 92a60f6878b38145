#pragma once
// The game's text font, DejaVu Sans Bold from Debian's fonts-dejavu-core, baked into Dear ImGui's
// atlas at a ladder of sizes so that text of any HUD size is drawn from a bake at least as large and
// shrunk, never blown up from a small one. The file is checked before ImGui sees it: ImGui stops the
// program on a font it cannot parse, and a damaged font must only cost the game its looks (one error
// line, then ImGui's built-in font).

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

  // Where the font is looked for: the assets folder's fonts/, then the Debian package's place.
  static std::vector<std::filesystem::path> candidates();
  // Whether `bytes` hold a TrueType font that can be baked; false with `error` saying why.
  static bool usable(const std::vector<unsigned char>& bytes, std::string& error);

  // Adds the font to the current ImGui context's atlas (before its first frame); the built-in font
  // when no candidate is usable (an error line for a file that is there but damaged).
  void load_into_atlas();
  // The bake to draw text of `size` pixels with.
  ImFont* for_size(float size) const;

 private:
  std::vector<unsigned char> bytes_;  // ImGui reads the font from here while it bakes
  std::vector<ImFont*> fonts_;        // one per kSizes entry, or the built-in font alone
};

}  // namespace hm::desktop
