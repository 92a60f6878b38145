/*
 * Finds a usable TrueType file and adds it to ImGui's atlas once for each baked size, or falls
 * back to the built-in font. load_into_atlas tries the paths in order; read_font loads each one
 * and passes it to HudFont::usable, which checks the table directory before stb_truetype sees the
 * bytes. for_size then picks among the fonts added, so load_into_atlas has to run before it.
 */
#include "platform/desktop/hud_font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <cstdint>
#include <fstream>

#include "platform/engine/asset_cache.h"
#include "platform/engine/log.h"

namespace hm::desktop {
namespace {

constexpr const char* kFileName = "DejaVuSans-Bold.ttf";
constexpr const char* kStandInName = "DejaVuSans.ttf";
// A font file beyond this is not a HUD font.
constexpr std::uintmax_t kMaxFontBytes = 32u << 20;

// TrueType numbers are big-endian: bytes 01 02 give 258. A read past the end gives 0 instead of
// touching memory outside the vector.
std::uint32_t read_u16(const std::vector<unsigned char>& b, const std::size_t at) {
  return at + 2 <= b.size() ? (std::uint32_t{b[at]} << 8) | b[at + 1] : 0;
}

std::uint32_t read_u32(const std::vector<unsigned char>& b, const std::size_t at) {
  return (read_u16(b, at) << 16) | read_u16(b, at + 2);
}

struct Table {
  std::size_t offset = 0;
  std::size_t length = 0;
  bool found = false;
};

// stb_truetype trusts the file's offsets; a cut or corrupted file would have it read past the end.
// Every table must lie inside the file, and every glyph's outline inside the glyph table.
bool tables_inside(const std::vector<unsigned char>& b, std::string& error) {
  const std::size_t tables = read_u16(b, 4);
  // A 12-byte header is followed by 16 bytes for each table, so a font with 10 tables needs at
  // least 172 bytes.
  if (12 + tables * 16 > b.size()) {
    error = "its table directory runs past the end of the file";
    return false;
  }
  Table head, maxp, loca, glyf;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = 12 + i * 16;
    const Table table{read_u32(b, record + 8), read_u32(b, record + 12), true};
    // The second test catches a sum that wraps round where size_t has 32 bits.
    if (table.offset + table.length > b.size() || table.offset + table.length < table.offset) {
      error = "a table runs past the end of the file";
      return false;
    }
    const std::string tag(b.begin() + static_cast<std::ptrdiff_t>(record),
                          b.begin() + static_cast<std::ptrdiff_t>(record + 4));
    if (tag == "head") head = table;
    if (tag == "maxp") maxp = table;
    if (tag == "loca") loca = table;
    if (tag == "glyf") glyf = table;
  }
  // These lengths cover the fields read below: the glyph count at bytes 4 and 5 of maxp and the
  // offset format at bytes 50 and 51 of head.
  if (!head.found || !maxp.found || head.length < 54 || maxp.length < 6) {
    error = "its head or maxp table is missing";
    return false;
  }
  if (!loca.found || !glyf.found) return true;  // outlines of another kind: nothing more to check here
  const std::size_t glyphs = read_u16(b, maxp.offset + 4);
  const bool long_offsets = read_u16(b, head.offset + 50) != 0;
  // The index has one entry more than there are glyphs, to mark where the last outline ends: 100
  // glyphs need 202 bytes in the short form and 404 in the long.
  if ((glyphs + 1) * (long_offsets ? 4 : 2) > loca.length) {
    error = "its glyph index is shorter than its glyph count";
    return false;
  }
  for (std::size_t g = 0; g <= glyphs; ++g) {
    // Short entries hold half the byte offset, so 300 stands for byte 600.
    const std::size_t at =
        long_offsets ? read_u32(b, loca.offset + g * 4) : read_u16(b, loca.offset + g * 2) * 2u;
    // An offset equal to the length is allowed, since the closing entry points just past the last
    // outline.
    if (at > glyf.length) {
      error = "a glyph lies outside the glyph table";
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<std::filesystem::path> HudFont::candidates() {
  const std::filesystem::path shipped = engine::AssetCache::instance().root() / "fonts";
  return {shipped / kFileName, shipped / kStandInName,
          std::filesystem::path("/usr/share/fonts/truetype/dejavu") / kFileName};
}

bool HudFont::usable(const std::vector<unsigned char>& bytes, std::string& error) {
  if (bytes.size() < 12) {
    error = "too short for a font";
    return false;
  }
  // Font collections are not used; a single font starts with its table directory.
  const std::uint32_t version = read_u32(bytes, 0);
  if (version != 0x00010000u && version != 0x74727565u) {
    error = "not a TrueType font";
    return false;
  }
  if (!tables_inside(bytes, error)) return false;
  // stbtt_InitFont is given no length, so the bounds checks have to come before it.
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, bytes.data(), 0) == 0) {
    error = "not a TrueType font";
    return false;
  }
  // Glyph 0 is the font's missing-character shape, so index 0 means that there is no 'A'.
  if (stbtt_FindGlyphIndex(&info, 'A') == 0) {
    error = "the font has no Latin letters";
    return false;
  }
  return true;
}

namespace {

// Why `file` cannot be the HUD's font, reading it into `bytes`; empty when it can.
std::string read_font(const std::filesystem::path& file, std::vector<unsigned char>& bytes) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return "missing";
  if (!std::filesystem::is_regular_file(file, ec)) return "not a file";
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFontBytes) return "unreadable or too large";
  bytes.resize(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  // Asking for the full size makes a file that has become shorter since it was measured fail here.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return "could not be read to its end";
  std::string error;
  if (!HudFont::usable(bytes, error)) return error;
  return {};
}

}  // namespace

void HudFont::load_into_atlas(const std::vector<std::filesystem::path>& files) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  fonts_.clear();
  file_.clear();
  std::string first_problem;
  for (const std::filesystem::path& file : files) {
    const std::string problem = read_font(file, bytes_);
    if (problem.empty()) {
      file_ = file;
      break;
    }
    // Only the first file's problem is kept for the log line. Comparing addresses picks out the
    // first entry even if the same path is listed twice.
    if (&file == &files.front()) first_problem = problem;
    bytes_.clear();
  }
  if (!file_.empty()) {
    ImFontConfig config;
    // The vector owns the bytes. Left at its default of true, the atlas would free the same buffer
    // itself, once for each size added.
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 2;
    for (const float pixels : kSizes)
      fonts_.push_back(
          atlas.AddFontFromMemoryTTF(bytes_.data(), static_cast<int>(bytes_.size()), pixels, &config));
  } else {
    fonts_ = {atlas.AddFontDefault()};
  }
  if (!files.empty() && !first_problem.empty()) {
    engine::Log::error("Font " + files.front().string() + " could not be read (" + first_problem +
                       "); drawing text in " +
                       (file_.empty() ? std::string("the built-in font") : file_.string()));
  }
}

// The sizes rise along fonts_, so the first match is the smallest bake that is large enough: 30
// gives the 40 bake, 80 gives 80, and anything larger also gets 80. The built-in font alone serves
// all sizes. back() needs at least one entry.
ImFont* HudFont::for_size(const float size) const {
  for (ImFont* font : fonts_) {
    if (font->FontSize >= size) return font;
  }
  return fonts_.back();
}

}  // namespace hm::desktop
