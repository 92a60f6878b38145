#pragma once
// Where the preference file lives, and opening the store that the command line asks for.
//
// The file follows the XDG base-directory rules: $XDG_DATA_HOME/hollowmarch/preferences.sqlite, or
// ~/.local/share/hollowmarch/preferences.sqlite when XDG_DATA_HOME is unset, empty or relative (the
// rules say to ignore a relative one). `--prefs PATH` overrides it; `--prefs :memory:` keeps the store in
// memory. A mobile front end passes its own app-data path as the option instead.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/prefs/preference_store.h"

namespace hm::prefs {

inline constexpr std::string_view kDataFolderName = "hollowmarch";  // inside the user's data folder
inline constexpr std::string_view kPreferenceFileName = "preferences.sqlite";
inline constexpr std::string_view kInMemoryOption = ":memory:";  // --prefs value for no file

// The XDG rule as a pure function of the two variables' values (empty: unset). Empty when neither gives
// an absolute folder.
std::filesystem::path resolve_preference_file(std::string_view xdg_data_home, std::string_view home);

// resolve_preference_file() with the environment of this process.
std::filesystem::path default_preference_file();

// Opens the store for a `--prefs` value: empty means the default file, kInMemoryOption an in-memory
// store, anything else that file. With no default location it warns and keeps the store in memory.
std::unique_ptr<PreferenceStore> open_preference_store(std::string_view prefs_option);

}  // namespace hm::prefs
