#pragma once
// The chapter table: which levels each chapter holds and the scene it plays in. Every number the game
// needs about chapters (where a chapter starts and ends, which environment a level has, the game's
// last level) is read from here.

#include <array>
#include <string_view>

namespace hm::game {

struct Chapter {
  std::string_view scene;
  int firstLevel;
  int lastLevel;
};

inline constexpr std::array<Chapter, 4> kChapters = {{
    {"GamePlay", 0, 6},
    {"Gameplay_2", 7, 8},
    {"Gameplay_3", 9, 11},
    {"Gameplay_4", 12, 19},
}};

inline constexpr int kLastLevel = kChapters.back().lastLevel;  // the game ends after it
inline constexpr int kLevelCount = kLastLevel + 1;
// Levels after this one bring their own environment; the chapter scene clones none for them.
inline constexpr int kLastLevelWithEnvironment = 16;

// The chapter holding `level`; -1 outside the game's levels.
constexpr int chapter_of_level(int level) {
  for (std::size_t i = 0; i < kChapters.size(); ++i) {
    if (level >= kChapters[i].firstLevel && level <= kChapters[i].lastLevel) return static_cast<int>(i);
  }
  return -1;
}

// Whether `level` is the last of a chapter that another chapter follows.
constexpr bool ends_chapter_before_another(int level) {
  const int chapter = chapter_of_level(level);
  return chapter >= 0 && chapter + 1 < static_cast<int>(kChapters.size()) &&
         level == kChapters[static_cast<std::size_t>(chapter)].lastLevel;
}

}  // namespace hm::game
