/*
 * Builds the numbered chapter keys that ChapterCard looks up.
 */
#include "progress/pref_keys.h"

namespace hm::game {

std::string PrefKeys::Unlockchapter(int chapterIndex) {
  std::string key(UnlockchapterPrefix);
  key += std::to_string(chapterIndex);
  return key;
}

}  // namespace hm::game
