/*
 * Chooses the preference file from the --prefs value or, when that is empty, from two environment
 * variables, and builds the store on it. An empty path passed up from resolve_preference_file()
 * means no location was found, which ends in a store without a file.
 */
#include "platform/prefs/preference_location.h"

#include <cstdlib>
#include <string>

#include "platform/engine/log.h"

namespace hm::prefs {
namespace {

// Unset and empty variables both come back as an empty view. The view points into the
// environment's own storage, so it must be used before the variable is changed.
std::string_view environment(const char* name) {
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read once, on the main thread
  return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

std::filesystem::path resolve_preference_file(std::string_view xdg_data_home, std::string_view home) {
  std::filesystem::path data_home;
  // A relative value such as "data" is skipped, so with HOME "/home/u" the folder becomes
  // /home/u/.local/share.
  if (!xdg_data_home.empty() && std::filesystem::path(xdg_data_home).is_absolute()) {
    data_home = std::filesystem::path(xdg_data_home);
  } else if (!home.empty() && std::filesystem::path(home).is_absolute()) {
    data_home = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return data_home / kDataFolderName / kPreferenceFileName;
}

std::filesystem::path default_preference_file() {
  return resolve_preference_file(environment("XDG_DATA_HOME"), environment("HOME"));
}

std::unique_ptr<PreferenceStore> open_preference_store(std::string_view prefs_option) {
  if (prefs_option == kInMemoryOption) return std::make_unique<PreferenceStore>();
  if (!prefs_option.empty()) return std::make_unique<PreferenceStore>(std::filesystem::path(prefs_option));
  const std::filesystem::path file = default_preference_file();
  if (file.empty()) {
    engine::Log::warning(
        "No user data folder (neither XDG_DATA_HOME nor HOME is an absolute path); preferences are kept in "
        "memory and not saved");
    return std::make_unique<PreferenceStore>();
  }
  return std::make_unique<PreferenceStore>(file);
}

}  // namespace hm::prefs
