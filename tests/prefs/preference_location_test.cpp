/*
 * Checks how the preference file's path follows from the data-home and home values, and that the
 * in-memory option opens a store in memory mode.
 */
#include "platform/prefs/preference_location.h"

#include <gtest/gtest.h>

namespace hm::prefs {
namespace {

struct LocationCase {
  const char* xdg_data_home;
  const char* home;
  const char* expected;  // "" when there is no location
};

// An absolute first value wins. An empty or relative one falls back to .local/share under the home
// folder, and if that is empty or relative too, the result is an empty path.
TEST(PreferenceLocation, FollowsTheXdgRules) {
  const LocationCase cases[] = {
      {"/data", "/home/ann", "/data/hollowmarch/preferences.sqlite"},
      {"", "/home/ann", "/home/ann/.local/share/hollowmarch/preferences.sqlite"},
      {"relative/ignored", "/home/ann", "/home/ann/.local/share/hollowmarch/preferences.sqlite"},
      {"/data/", "", "/data/hollowmarch/preferences.sqlite"},
      {"", "", ""},
      {"", "not/absolute", ""},
  };
  for (const LocationCase& c : cases) {
    EXPECT_EQ(resolve_preference_file(c.xdg_data_home, c.home).lexically_normal(),
              std::filesystem::path(c.expected).lexically_normal())
        << "XDG_DATA_HOME=" << c.xdg_data_home << " HOME=" << c.home;
  }
}

TEST(PreferenceLocation, TheMemoryOptionOpensAnInMemoryStore) {
  const auto store = open_preference_store(kInMemoryOption);
  EXPECT_EQ(store->mode(), StoreMode::memory);
}

}  // namespace
}  // namespace hm::prefs
