#pragma once
// The persistent preference store: a map from string keys to 32-bit integers and 32-bit floats.
//
// Reads and writes act on memory at once and never touch the disk. The changes of a frame are committed
// to the SQLite file in one transaction by commit(), which PrefsFrameSystem calls at the end of every
// frame and at exit, so a crash loses at most the changes of the frame in progress. See
// docs/preferences.md for the file location, the corrupt-file rule and the second-instance rule.
//
// The game reaches the store through PreferenceStore::current(). Everything runs on the main thread;
// nothing here is locked.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/pref_type.h"

namespace hm::prefs {

class PreferenceFile;

// How a store keeps its values.
enum class StoreMode : std::uint8_t {
  memory,          // in memory only: tests, or no file could be used (an error line said why)
  file,            // this instance owns the file and commits every frame's changes to it
  read_only_copy,  // another running instance owns the file: loaded from it once, never written back
};

// What commit() did.
enum class CommitResult : std::uint8_t {
  nothing_to_do,  // no change since the last commit; nothing was touched
  written,        // the changes are in the file
  memory_only,    // the store has no file to write (memory or read-only copy); the changes were settled
  failed,         // the file refused the transaction; the changes stay pending for the next commit
};

class PreferenceStore {
 public:
  // An in-memory store, empty. Nothing is ever written anywhere.
  PreferenceStore();
  // The store kept in the SQLite file at `file` (its folder is created when missing). Never fails: a
  // corrupt file is moved aside and the store starts empty; a file owned by another running instance is
  // loaded as a read-only copy; when no file can be used the store runs in memory. Each case logs a line.
  explicit PreferenceStore(const std::filesystem::path& file);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  ~PreferenceStore();  // commits and closes, as close() does

  // ---- Reads: memory only, no allocation. A key that is absent or holds the other type gives the default.
  std::int32_t get_int(std::string_view key, std::int32_t default_value = 0) const;
  float get_float(std::string_view key, float default_value = 0.0f) const;
  bool has_key(std::string_view key) const;
  std::optional<PrefType> type_of(std::string_view key) const;  // empty when the key is absent
  std::size_t key_count() const { return live_count_; }
  // Every key the store holds, in byte order (for tools and scenario dumps; allocates).
  std::vector<std::string> keys() const;

  // ---- Writes: memory only; no allocation when the key exists already. Writing a key of the other type
  // changes its type. Writing the value a key already holds is not a change.
  void set_int(std::string_view key, std::int32_t value);
  void set_float(std::string_view key, float value);
  void delete_key(std::string_view key);
  void delete_all();

  // ---- Persistence.
  // Commits every change since the last commit in one transaction. A frame with no change costs a branch.
  CommitResult commit();
  // Commits, then closes the file and releases it for other instances. The store keeps serving its values
  // from memory afterwards, in StoreMode::memory. Calling it again does nothing.
  void close();
  bool has_pending_changes() const { return !dirty_.empty() || clear_pending_ || rewrite_all_; }
  StoreMode mode() const { return mode_; }
  const std::filesystem::path& file() const { return file_path_; }  // empty for a memory store

  // ---- The process-wide current store, the one the game's static classes use.
  // Returns the installed store, or a process-wide in-memory store when none is installed.
  static PreferenceStore& current();
  // Installs `store` (nullptr: back to the in-memory fallback) and returns the one it replaces. The store
  // must outlive its installation; a store that is destroyed while installed uninstalls itself.
  static PreferenceStore* set_current(PreferenceStore* store);

 private:
  // Hashes std::string and std::string_view alike, so lookups by string_view build no std::string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  struct Entry {
    PrefType type = PrefType::int32;
    std::int32_t int_value = 0;
    float float_value = 0.0f;
    bool live = false;   // false: deleted this frame, kept until the commit writes the deletion
    bool dirty = false;  // listed in dirty_
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
  using Item = Map::value_type;  // node addresses stay valid across rehashing

  const Entry* find_live(std::string_view key) const;
  Item& item_for_write(std::string_view key);  // allocates only for a key the map does not hold
  void mark_dirty(Item& item);
  void settle();  // forgets the pending changes once they are written (or have nowhere to go)
  // One transaction; false when the file refused it. A file found corrupt is replaced (once) and rewritten.
  bool write_pending(bool may_replace_file);
  void load_from_file();

  Map entries_;
  std::vector<Item*> dirty_;  // the items changed since the last commit; capacity >= entries_.size()
  std::size_t live_count_ = 0;
  bool clear_pending_ = false;   // delete_all() since the last commit
  bool rewrite_all_ = false;     // the file was replaced: the next commit writes every value
  bool commit_failing_ = false;  // the last commit failed (its error line was logged)
  StoreMode mode_ = StoreMode::memory;
  std::filesystem::path file_path_;
  std::unique_ptr<PreferenceFile> file_;
};

// Installs a store as the current one for the lifetime of the scope, then restores the previous one.
class CurrentStoreScope {
 public:
  explicit CurrentStoreScope(PreferenceStore& store) : previous_(PreferenceStore::set_current(&store)) {}
  CurrentStoreScope(const CurrentStoreScope&) = delete;
  CurrentStoreScope& operator=(const CurrentStoreScope&) = delete;
  ~CurrentStoreScope() { PreferenceStore::set_current(previous_); }

 private:
  PreferenceStore* previous_;
};

}  // namespace hm::prefs
