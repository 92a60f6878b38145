#pragma once
// Helpers shared by the preference tests: a fresh temporary folder per test, and a look at the SQLite
// file that does not go through the store.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace hm::prefs::testing {

// A folder under the system's temporary folder, removed with everything in it at the end of the scope.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The rows of the prefs table as the file holds them: key -> (type text, stored integer). Opens the file
// read-only with SQLite directly.
using FileRows = std::map<std::string, std::pair<std::string, std::int64_t>>;
FileRows read_file_rows(const std::filesystem::path& file);

// True when an error line containing `part` was logged since the last clear of the capture.
bool logged(std::string_view part);

// The files in `folder` whose names contain `part`.
int count_files_containing(const std::filesystem::path& folder, std::string_view part);

}  // namespace hm::prefs::testing
