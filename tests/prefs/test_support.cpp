/*
 * Gives tests a folder of their own and ways to check results without the store: rows read with
 * SQLite itself, captured log lines and file names.
 */
#include "prefs/test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>

#include "platform/engine/log.h"

namespace hm::prefs::testing {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "hm_prefs_";
  if (info != nullptr) name += std::string(info->name()) + "_";
  // The counter keeps names distinct within the process even when two folders get the same clock
  // stamp.
  name += std::to_string(stamp) + "_" + std::to_string(counter++);
  path_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // File system errors go into ec, because an exception leaving a destructor would end the
  // program.
  std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened, or has no such table, gives an empty map and no error.
FileRows read_file_rows(const std::filesystem::path& file) {
  FileRows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr) == SQLITE_OK) {
      while (sqlite3_step(select) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(select, 0));
        // SQLite returns null for a zero-length blob, so that key becomes an empty string.
        std::string key_text(key != nullptr ? key : "",
                             static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        rows[key_text] = {type != nullptr ? type : "", sqlite3_column_int64(select, 2)};
      }
    }
    sqlite3_finalize(select);
  }
  // SQLite can hand back a handle even when opening fails, so the close stands outside the branch.
  sqlite3_close(db);
  return rows;
}

bool logged(std::string_view part) {
  for (const engine::LogLine& line : engine::Log::captured()) {
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

// Looks at the folder's direct entries only; subfolders are counted by name but not entered.
int count_files_containing(const std::filesystem::path& folder, std::string_view part) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(part) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace hm::prefs::testing
