// The game's font is checked before Dear ImGui bakes it: ImGui stops the program on a font it cannot
// parse, so a damaged file must be caught here.

#include "platform/desktop/hud_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace hm::desktop {
namespace {

TEST(HudFontTest, OnlyAParsableFontReachesTheAtlas) {
  std::string error;
  EXPECT_FALSE(HudFont::usable({}, error));
  EXPECT_FALSE(HudFont::usable(std::vector<unsigned char>(4096, 0xAB), error)) << "noise is no font";
  const std::filesystem::path installed = HudFont::candidates().back();
  if (!std::filesystem::exists(installed))
    GTEST_SKIP() << installed << " is not installed (fonts-dejavu-core)";
  std::vector<unsigned char> bytes(static_cast<std::size_t>(std::filesystem::file_size(installed)));
  std::ifstream(installed, std::ios::binary)
      .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(HudFont::usable(bytes, error)) << error;
  bytes.resize(bytes.size() / 50);  // cut short: the tables it points at are gone
  EXPECT_FALSE(HudFont::usable(bytes, error));
}

}  // namespace
}  // namespace hm::desktop
