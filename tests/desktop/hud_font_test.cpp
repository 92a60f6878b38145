// The game's font is checked before Dear ImGui bakes it: ImGui stops the program on a font it cannot
// parse, so a damaged file must be caught here, and a missing or damaged one must leave the HUD with
// letters to draw.

#include "platform/desktop/hud_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"

namespace hm::desktop {
namespace {

// Reads the whole of the last font in the candidate list, which has to hold at least one entry. An
// absent file gives an empty vector, which both tests take as the sign to skip, not as a failure.
std::vector<unsigned char> installed_font() {
  const std::filesystem::path installed = HudFont::candidates().back();
  if (!std::filesystem::exists(installed)) return {};
  std::vector<unsigned char> bytes(static_cast<std::size_t>(std::filesystem::file_size(installed)));
  std::ifstream(installed, std::ios::binary)
      .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

TEST(HudFontTest, OnlyAParsableFontReachesTheAtlas) {
  std::string error;
  EXPECT_FALSE(HudFont::usable({}, error));
  // Neither this nor the empty input above needs an installed font, so both are checked ahead of
  // the skip.
  EXPECT_FALSE(HudFont::usable(std::vector<unsigned char>(4096, 0xAB), error)) << "noise is no font";
  std::vector<unsigned char> bytes = installed_font();
  if (bytes.empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed (fonts-dejavu-core)";
  EXPECT_TRUE(HudFont::usable(bytes, error)) << error;
  // A font file begins with a directory of table offsets, so the start still looks like a font. A
  // file of 700,000 bytes would keep 14,000, and offsets beyond those lead nowhere.
  bytes.resize(bytes.size() / 50);  // cut short: the tables it points at are gone
  EXPECT_FALSE(HudFont::usable(bytes, error));
}

TEST(HudFontTest, AMissingOrDamagedFontNamesItselfOnceAndLeavesAStandInWithLetters) {
  const std::vector<unsigned char> good = installed_font();
  if (good.empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed (fonts-dejavu-core)";
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "hud_font_stand_in";
  // Leftovers of an interrupted run go first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The stream is a temporary, closed at the end of its statement, so the bytes are on disk before
  // the path is handed back.
  const auto write = [&](const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return folder / name;
  };
  const std::filesystem::path good_file = write("good.ttf", good);
  // The first 4000 bytes keep the header, so this file fails for a table past its end, while the
  // noise fails for not being a font at all. The font must be at least that long.
  const std::filesystem::path cut_file = write("cut.ttf", {good.begin(), good.begin() + 4000});
  const std::filesystem::path noise_file = write("noise.ttf", std::vector<unsigned char>(4096, 0xAB));
  const std::filesystem::path missing_file = folder / "missing.ttf";

  struct Case {
    const char* what;
    std::vector<std::filesystem::path> files;
    std::filesystem::path drawn;  // empty: the built-in font
    std::string line;             // the one error line; empty for none
  };
  // The files are listed in order of preference. An error line names the first file and the font
  // drawn in its place; a bad file further down gets no line of its own, and one behind a usable
  // font causes no error.
  const Case cases[] = {
      {"the game's font", {good_file, noise_file}, good_file, ""},
      {"missing, a shipped stand-in",
       {missing_file, good_file},
       good_file,
       "Font " + missing_file.string() + " could not be read (missing); drawing text in " +
           good_file.string()},
      {"cut short, the next usable one",
       {cut_file, noise_file, good_file},
       good_file,
       "Font " + cut_file.string() +
           " could not be read (a table runs past the end of the file); drawing text in " +
           good_file.string()},
      {"nothing usable, the built-in font",
       {noise_file, missing_file},
       "",
       "Font " + noise_file.string() +
           " could not be read (not a TrueType font); drawing text in the built-in font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The atlas belongs to the context, so a new one for each case keeps out the fonts of the case
    // before.
    ImGui::CreateContext();
    engine::Log::clear_capture();
    HudFont font;
    font.load_into_atlas(c.files);
    EXPECT_EQ(font.file(), c.drawn);
    std::size_t errors = 0;
    for (const engine::LogLine& line : engine::Log::captured())
      errors += line.level == engine::LogLevel::error;
    // The count matters beside the text: in the last two cases two files are unusable, yet one
    // line is allowed.
    EXPECT_EQ(errors, c.line.empty() ? 0u : 1u);
    if (!c.line.empty()) {
      EXPECT_TRUE(engine::Log::contains(c.line));
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Asking for the pixels makes ImGui build the atlas if that has not happened yet; the glyph
    // lookups below need it built.
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ASSERT_NE(pixels, nullptr);
    for (const float size : {14.0f, 40.0f, 120.0f}) {
      const ImFont* drawn = font.for_size(size);
      ASSERT_NE(drawn, nullptr);
      // The plain lookup would hand back the fallback glyph for a missing letter and hide the
      // loss; this one returns null.
      const ImFontGlyph* glyph = drawn->FindGlyphNoFallback('A');
      ASSERT_NE(glyph, nullptr) << "no letter to draw at " << size << " px";
      EXPECT_GT(glyph->X1 - glyph->X0, 0.0f);
    }
    ImGui::DestroyContext();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace hm::desktop
