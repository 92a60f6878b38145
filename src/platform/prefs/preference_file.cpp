#include "platform/prefs/preference_file.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <system_error>

#include "platform/engine/log.h"

namespace hm::prefs {
namespace {

using engine::Log;

constexpr int kApplicationId = 0x484D5046;  // "HMPF", in the file header: tells our files from others
constexpr int kSchemaVersion = 1;           // PRAGMA user_version of the current layout
// The owner waits at most this long for a transient lock (another instance reading the file at start).
constexpr int kOwnerBusyTimeoutMs = 100;
// A second instance reading its copy may wait for the owner's commit to finish.
constexpr int kReaderBusyTimeoutMs = 500;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs ("
    "  key   TEXT    NOT NULL PRIMARY KEY,"
    "  type  TEXT    NOT NULL,"
    "  value INTEGER NOT NULL,"
    "  CHECK ((type = 'int' AND value BETWEEN -2147483648 AND 2147483647) OR"
    "         (type = 'float' AND value BETWEEN 0 AND 4294967295))"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1213026374;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kSchemaVersion
    "COMMIT;";
static_assert(kApplicationId == 1213026374 && kSchemaVersion == 1, "keep kCreateSchema in step");

constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";

// Result codes that mean the file itself cannot be used; anything else (busy, out of memory, disk full)
// says nothing against the file and never makes us move it.
// A file or folder that this process may not write says nothing against the file either: it is read.
bool is_not_writable(int code) {
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
      return true;
    default:
      return false;
  }
}

bool file_is_unusable(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
      return true;
    default:
      return false;
  }
}

std::string describe(sqlite3* db, int code) {
  std::string reason = sqlite3_errstr(code);
  if (db != nullptr) {
    const std::string detail = sqlite3_errmsg(db);
    if (!detail.empty() && detail != reason) reason += ": " + detail;
  }
  return reason;
}

std::string join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a statement that yields one integer.
int query_int(sqlite3* db, const char* sql, std::int64_t& out) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
      out = sqlite3_column_int64(raw, 0);
      code = SQLITE_OK;
    }
  }
  sqlite3_finalize(raw);
  return code;
}

// "YYYYMMDD-HHMMSS" in UTC.
std::string time_stamp() {
  using namespace std::chrono;
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text.data();
}

std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

// "file:" URI of a path that SQLite opens as immutable: it then needs no -shm file, so a save in a folder
// that cannot be written can still be read.
std::string immutable_uri(const std::filesystem::path& path) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path.string()) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                       c == '~';
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    }
  }
  return uri + "?immutable=1";
}

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};

}  // namespace

void PreferenceFile::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void PreferenceFile::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PreferenceFile::~PreferenceFile() {
  close();
}

// ================================================================================================
// Opening
// ================================================================================================

PreferenceFile::Access PreferenceFile::open(const std::filesystem::path& path, std::vector<Row>& rows) {
  close();
  path_ = path;
  rows.clear();

  // A folder, a pipe or a device named as the save is a mistake on the command line, never a damaged
  // save: it is left exactly as it is.
  const std::string unusable = unusable_save_path(path_);
  if (!unusable.empty()) {
    Log::error("Preference file '" + path_.string() + "' is " + unusable +
               ", not a preference file; preferences are kept in memory and not saved");
    return Access::none;
  }

  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  if (ec) {
    Log::error("Preference folder '" + path_.parent_path().string() + "' cannot be created (" + ec.message() +
               "); preferences are kept in memory and not saved");
    return Access::none;
  }
  // SQLite names its log after the path it is given: the real path keeps one log for every link.
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path_, ec);
  if (!ec) path_ = canonical;

  const std::string shown = path_.string();
  switch (ownership_.acquire(path_)) {
    case FileOwnership::Result::owned:
      break;
    case FileOwnership::Result::held:
      Log::warning("Preference file '" + shown +
                   "' is in use by another running instance of the game; this instance works on a copy in "
                   "memory and saves nothing");
      return read_copy(rows);
    case FileOwnership::Result::read_only:
      Log::warning("Preference file '" + shown + "' cannot be written (" + ownership_.reason() +
                   "); its values are read and nothing is saved");
      return read_copy(rows);
    case FileOwnership::Result::failed:
      Log::error("Preference file '" + shown + "' cannot be opened (" + ownership_.reason() +
                 "); preferences are kept in memory and not saved");
      return Access::none;
  }

  Outcome opened = open_and_read(true, rows);
  if (opened.code != SQLITE_OK && is_not_writable(opened.code)) {
    rows.clear();
    db_.reset();
    ownership_.release();
    Log::warning("Preference file '" + shown + "' cannot be written (" + opened.reason +
                 "); its values are read and nothing is saved");
    return read_copy(rows);
  }
  if (opened.code != SQLITE_OK && file_is_unusable(opened.code)) {
    rows.clear();
    db_.reset();
    if (!move_aside(opened.reason) || !own_new_file()) {
      close();
      return Access::none;
    }
    opened = open_and_read(true, rows);
  }
  if (opened.code == SQLITE_OK) opened = prepare_statements();
  if (opened.code != SQLITE_OK) {
    rows.clear();
    close();
    Log::error("Preference file '" + shown + "' cannot be used (" + opened.reason +
               "); preferences are kept in memory and not saved");
    return Access::none;
  }
  return Access::owner;
}

PreferenceFile::Access PreferenceFile::read_copy(std::vector<Row>& rows) {
  const Outcome read = open_and_read(false, rows);
  db_.reset();
  if (read.code != SQLITE_OK) {
    rows.clear();
    Log::error("Preference file '" + path_.string() + "' cannot be read (" + read.reason +
               "); starting with defaults");
  }
  return Access::read_only_copy;
}

bool PreferenceFile::own_new_file() {
  // The lock stayed with the file that was moved aside; the new file at the path needs its own.
  if (ownership_.acquire(path_) == FileOwnership::Result::owned) return true;
  const std::string why = ownership_.reason().empty() ? "another instance took it" : ownership_.reason();
  Log::error("Preference file '" + path_.string() + "' was made anew but cannot be owned (" + why +
             "); preferences are kept in memory and not saved");
  return false;
}

PreferenceFile::Outcome PreferenceFile::open_and_read(bool as_owner, std::vector<Row>& rows) {
  if (!as_owner && !std::filesystem::exists(path_)) return {};  // the owner has not written it yet
  const int flags =
      (as_owner ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_EXRESCODE;
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(path_.string().c_str(), &raw, flags, nullptr);
  db_.reset(raw);
  if (code == SQLITE_OK && !as_owner) code = exec(raw, "PRAGMA schema_version");
  if (!as_owner && is_not_writable(code)) {
    // Reading a logged file needs its -shm file; in a folder that cannot be written, read it as it lies.
    db_.reset();
    raw = nullptr;
    code = sqlite3_open_v2(immutable_uri(path_).c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    db_.reset(raw);
  }
  if (code != SQLITE_OK) return {code, describe(raw, code)};
  sqlite3_busy_timeout(raw, as_owner ? kOwnerBusyTimeoutMs : kReaderBusyTimeoutMs);

  // The whole file is a few pages: checking it at every start is cheap and catches damage early.
  {
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(check);
    std::string verdict;
    if (code == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(check, 0);
      verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
      code = SQLITE_OK;
    }
    sqlite3_finalize(check);
    if (code != SQLITE_OK) return {code, describe(raw, code)};
    if (verdict != "ok") return {SQLITE_CORRUPT, "integrity check failed: " + verdict};
  }

  std::int64_t application_id = 0;
  std::int64_t version = 0;
  std::int64_t objects = 0;
  code = query_int(raw, "PRAGMA application_id", application_id);
  if (code == SQLITE_OK) code = query_int(raw, "PRAGMA user_version", version);
  if (code == SQLITE_OK) code = query_int(raw, "SELECT count(*) FROM sqlite_schema", objects);
  if (code != SQLITE_OK) return {code, describe(raw, code)};

  const bool fresh = application_id == 0 && version == 0 && objects == 0;
  if (fresh) {
    if (!as_owner) return {};
    code = exec(raw, kCreateSchema);
    if (code != SQLITE_OK) {
      Outcome failure{code, describe(raw, code)};
      if (sqlite3_get_autocommit(raw) == 0) exec(raw, "ROLLBACK");
      return failure;
    }
  } else if (application_id != kApplicationId) {
    return {SQLITE_NOTADB, "not a Hollowmarch preference file"};
  } else if (version != kSchemaVersion) {
    return {SQLITE_NOTADB, "unknown preference file version " + std::to_string(version)};
  }

  if (as_owner) {
    // Write-ahead log: a commit appends to the log and never rewrites pages in place, so a process that
    // dies at any instruction leaves either the old or the new frame. synchronous = NORMAL syncs at
    // checkpoints only: safe against any crash of the game; a power cut may lose the last few frames,
    // never the file.
    code = exec(raw, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    if (code != SQLITE_OK) return {code, describe(raw, code)};
  }

  sqlite3_stmt* select = nullptr;
  code = sqlite3_prepare_v2(raw, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
  if (code != SQLITE_OK) return {code, describe(raw, code)};
  Statement owned_select(select);
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = static_cast<const char*>(sqlite3_column_blob(select, 0));
    const int key_bytes = sqlite3_column_bytes(select, 0);
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    const std::string_view type_name = type != nullptr ? std::string_view(type) : std::string_view();
    const std::int64_t value = sqlite3_column_int64(select, 2);
    Row row;
    row.key.assign(key != nullptr ? key : "", static_cast<std::size_t>(key_bytes));
    if (sqlite3_column_type(select, 2) != SQLITE_INTEGER) {
      return {SQLITE_CORRUPT, "the value of key '" + row.key + "' is not an integer"};
    }
    if (type_name == kIntType && value >= INT32_MIN && value <= INT32_MAX) {
      row.type = PrefType::int32;
      row.int_value = static_cast<std::int32_t>(value);
    } else if (type_name == kFloatType && value >= 0 && value <= UINT32_MAX) {
      row.type = PrefType::float32;
      row.float_value = std::bit_cast<float>(static_cast<std::uint32_t>(value));
    } else {
      return {SQLITE_CORRUPT, "key '" + row.key + "' holds no valid value"};
    }
    rows.push_back(std::move(row));
  }
  if (code != SQLITE_DONE) return {code, describe(raw, code)};
  return {};
}

PreferenceFile::Outcome PreferenceFile::prepare_statements() {
  sqlite3* db = db_.get();
  const auto prepare = [db](const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return code;
  };
  int code = prepare("BEGIN IMMEDIATE", begin_);
  if (code == SQLITE_OK) code = prepare("COMMIT", commit_);
  if (code == SQLITE_OK) code = prepare("ROLLBACK", rollback_);
  if (code == SQLITE_OK) {
    code = prepare(
        "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
        upsert_);
  }
  if (code == SQLITE_OK) code = prepare("DELETE FROM prefs WHERE key = ?1", erase_);
  if (code == SQLITE_OK) code = prepare("DELETE FROM prefs", erase_all_);
  if (code != SQLITE_OK) return {code, describe(db, code)};
  return {};
}

bool PreferenceFile::move_aside(const std::string& reason) {
  const std::string shown = path_.string();
  const std::string stamp = time_stamp();
  std::filesystem::path aside = with_suffix(path_, ".corrupt-" + stamp);
  for (int n = 2; std::filesystem::exists(aside) && n < 1000; ++n) {
    aside = with_suffix(path_, ".corrupt-" + stamp + "-" + std::to_string(n));
  }

  std::error_code ec;
  if (std::filesystem::exists(path_, ec)) std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::error("Preference file '" + shown + "' is unreadable (" + reason + ") and cannot be moved aside (" +
               ec.message() + "); preferences are kept in memory and not saved");
    return false;
  }
  // A log or journal left beside the old file must not be replayed into the new one.
  for (const std::string_view companion : kCompanions) {
    const std::filesystem::path from = with_suffix(path_, companion);
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::rename(from, with_suffix(aside, companion), ec);
    if (ec) std::filesystem::remove(from, ec);
    if (ec) {
      Log::error(join({"Preference file '", shown, "' is unreadable (", reason, ") and its '", companion,
                       "' file cannot be removed (", ec.message(),
                       "); preferences are kept in memory and not saved"}));
      return false;
    }
  }
  Log::error("Preference file '" + shown + "' is unreadable (" + reason + "); moved it aside to '" +
             aside.string() + "' and starting with defaults");
  return true;
}

// ================================================================================================
// Transactions
// ================================================================================================

PreferenceFile::Status PreferenceFile::fail(int code) {
  last_error_ = describe(db_.get(), code);
  // Only damage found in the file replaces it; I/O errors, a full disk or a busy lock may pass.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Status::corrupt : Status::failed;
}

PreferenceFile::Status PreferenceFile::run(sqlite3_stmt* statement) {
  if (statement == nullptr) {
    last_error_ = "the preference file is closed";
    return Status::failed;
  }
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code == SQLITE_DONE || code == SQLITE_ROW) return Status::ok;
  return fail(code);
}

PreferenceFile::Status PreferenceFile::begin() {
  return run(begin_.get());
}
PreferenceFile::Status PreferenceFile::commit() {
  return run(commit_.get());
}
PreferenceFile::Status PreferenceFile::erase_all() {
  return run(erase_all_.get());
}

void PreferenceFile::rollback() {
  if (db_ != nullptr && sqlite3_get_autocommit(db_.get()) == 0) {
    sqlite3_step(rollback_.get());
    sqlite3_reset(rollback_.get());
  }
}

PreferenceFile::Status PreferenceFile::write(std::string_view key, PrefType type, std::int32_t int_value,
                                             float float_value) {
  sqlite3_stmt* statement = upsert_.get();
  if (statement == nullptr) return run(nullptr);
  // The key lives in the store's map for the whole step: SQLite need not copy it.
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (type == PrefType::int32) {
    sqlite3_bind_text(statement, 2, kIntType.data(), static_cast<int>(kIntType.size()), SQLITE_STATIC);
    sqlite3_bind_int64(statement, 3, int_value);
  } else {
    sqlite3_bind_text(statement, 2, kFloatType.data(), static_cast<int>(kFloatType.size()), SQLITE_STATIC);
    sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(float_value));
  }
  return run(statement);
}

PreferenceFile::Status PreferenceFile::erase(std::string_view key) {
  sqlite3_stmt* statement = erase_.get();
  if (statement == nullptr) return run(nullptr);
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  return run(statement);
}

bool PreferenceFile::replace_corrupt_file() {
  const std::string reason = last_error_;
  erase_all_.reset();
  erase_.reset();
  upsert_.reset();
  rollback_.reset();
  commit_.reset();
  begin_.reset();
  db_.reset();
  std::vector<Row> rows;
  if (!move_aside(reason) || !own_new_file()) {
    close();
    return false;
  }
  Outcome opened = open_and_read(true, rows);
  if (opened.code == SQLITE_OK) opened = prepare_statements();
  if (opened.code != SQLITE_OK) {
    Log::error("Preference file '" + path_.string() + "' cannot be made anew (" + opened.reason +
               "); preferences are kept in memory and not saved");
    close();
    return false;
  }
  return true;
}

void PreferenceFile::close() {
  erase_all_.reset();
  erase_.reset();
  upsert_.reset();
  rollback_.reset();
  commit_.reset();
  begin_.reset();
  db_.reset();
  ownership_.release();
}

}  // namespace hm::prefs
