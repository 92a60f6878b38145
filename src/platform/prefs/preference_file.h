#pragma once
// The SQLite side of the preference store: opening the file under the ownership lock, checking it,
// moving an unusable file aside, and writing one frame's changes as one transaction.
//
// The file has one table, prefs(key TEXT PRIMARY KEY, type 'int'|'float', value INTEGER): an int is stored
// as itself, a float as its IEEE-754 bit pattern (0 .. 2^32-1), because SQLite turns a NaN REAL into NULL
// and would not keep -0.0 apart from 0.0. Keys always travel as bound parameters.
//
// Ownership: the owning instance keeps an exclusive lock on the file itself for as long as it runs
// (file_ownership.h); the operating system drops it when the process ends, even by SIGKILL. An instance
// that finds it held, or cannot write the file or its folder, reads the file once and never writes it.
// Only a regular file is ever opened, moved aside or created.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/file_ownership.h"
#include "platform/prefs/pref_type.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hm::prefs {

class PreferenceFile {
 public:
  struct Row {
    std::string key;
    PrefType type = PrefType::int32;
    std::int32_t int_value = 0;
    float float_value = 0.0f;
  };

  enum class Access : std::uint8_t {
    owner,           // this instance holds the lock and may write
    read_only_copy,  // another instance owns the file, or it cannot be written; the rows were read once
    none,            // no file could be used; an error line said why
  };

  // Status of one step of a transaction.
  enum class Status : std::uint8_t {
    ok,
    corrupt,  // the file turned out unusable: replace_corrupt_file() is the way on
    failed,   // anything else (disk full, I/O error, busy): the transaction may be tried again later
  };

  PreferenceFile() = default;
  PreferenceFile(const PreferenceFile&) = delete;
  PreferenceFile& operator=(const PreferenceFile&) = delete;
  ~PreferenceFile();

  // Opens `path` by the rules above and fills `rows` with its contents (empty for a new or replaced file).
  // Logs an error line when a file is moved aside or cannot be used, and a warning for a read-only copy.
  Access open(const std::filesystem::path& path, std::vector<Row>& rows);

  // ---- One transaction (owner only). After any status other than ok, call rollback().
  Status begin();
  Status write(std::string_view key, PrefType type, std::int32_t int_value, float float_value);
  Status erase(std::string_view key);
  Status erase_all();
  Status commit();
  void rollback();
  const std::string& last_error() const { return last_error_; }  // the reason of the last failed step

  // After a `corrupt` status: closes the file, moves it aside and creates an empty one in its place, with
  // an error line. False when no new file could be made (the store then keeps to memory).
  bool replace_corrupt_file();

  // Closes the file (SQLite checkpoints its write-ahead log) and releases the lock.
  void close();

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  struct Outcome {
    int code = 0;  // SQLite result code; 0 is success
    std::string reason;
  };

  Access read_copy(std::vector<Row>& rows);
  bool own_new_file();  // after a move aside: the lock on the file made in its place
  Outcome open_and_read(bool as_owner, std::vector<Row>& rows);
  Outcome prepare_statements();
  Status run(sqlite3_stmt* statement);
  Status fail(int code);
  bool move_aside(const std::string& reason);  // logs the outcome either way

  std::filesystem::path path_;
  FileOwnership ownership_;  // declared before db_: the lock is released after SQLite closes the file
  Db db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement upsert_;
  Statement erase_;
  Statement erase_all_;
  std::string last_error_;
};

}  // namespace hm::prefs
