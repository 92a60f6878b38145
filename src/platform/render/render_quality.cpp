/*
 * Picks a row of render settings from a fixed table by a quality level's place in its list.
 */
#include "platform/render/render_quality.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/app/quality.h"

namespace hm::render {
namespace {

// Lowest to highest; the default list names them "Very Low" to "Very High".
constexpr std::array<RenderQuality, 5> kRows = {{
    {0.5f, 0, 60.0f, 0},
    {0.75f, 0, 90.0f, 0},
    {1.0f, 1024, 140.0f, 0},
    {1.0f, 2048, 220.0f, 2},
    {1.0f, 2048, 320.0f, 4},
}};

}  // namespace

RenderQuality RenderQuality::for_level(const int level, const int level_count) {
  // A list of one level, or none, gets the top row, which also keeps the division below away from
  // zero.
  if (level_count <= 1) return kRows.back();
  const float fraction =
      static_cast<float>(std::clamp(level, 0, level_count - 1)) / static_cast<float>(level_count - 1);
  // Level 1 of 3 gives 0.5 * 4 = 2, the third row.
  const auto row = static_cast<std::size_t>(std::lround(fraction * static_cast<float>(kRows.size() - 1)));
  return kRows[row];
}

RenderQuality RenderQuality::current() {
  return for_level(app::Quality::level(), static_cast<int>(app::Quality::names().size()));
}

}  // namespace hm::render
