/*
 * Keeps preferences in memory and saves changes in batches. Loading fills entries_ once; after
 * that reads use only that map, while the setters and delete_key() change it and list each changed
 * entry in dirty_. commit() has write_pending() send the list as one transaction, then settle()
 * resets the bookkeeping. dirty_ holds pointers to elements of entries_, so whatever erases
 * elements must also empty the list. Once loading is done, file_ is held only while mode_ is
 * StoreMode::file.
 */
#include "platform/prefs/preference_store.h"

#include <algorithm>
#include <bit>

#include "platform/engine/log.h"
#include "platform/prefs/preference_file.h"

namespace hm::prefs {
namespace {

// Not an owning pointer: set_current() stores what the caller passes, and the destructor of that
// store resets it.
PreferenceStore* g_current = nullptr;

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& file)
    : file_path_(file), file_(std::make_unique<PreferenceFile>()) {
  load_from_file();
}

// close() makes a last commit if the store still has its file. The global pointer is reset only
// when it names this store, so destroying another one leaves the current store in place.
PreferenceStore::~PreferenceStore() {
  close();
  if (g_current == this) g_current = nullptr;
}

void PreferenceStore::load_from_file() {
  std::vector<PreferenceFile::Row> rows;
  switch (file_->open(file_path_, rows)) {
    case PreferenceFile::Access::owner:
      mode_ = StoreMode::file;
      break;
    case PreferenceFile::Access::read_only_copy:
      mode_ = StoreMode::read_only_copy;
      break;
    case PreferenceFile::Access::none:
      mode_ = StoreMode::memory;
      break;
  }
  // A read-only copy needs the file no longer, since its rows are already in memory. Dropping
  // file_ here means later code can rely on StoreMode::file implying a non-null file_.
  if (mode_ != StoreMode::file) file_.reset();

  entries_.reserve(rows.size());
  for (PreferenceFile::Row& row : rows) {
    Entry entry;
    entry.type = row.type;
    entry.int_value = row.int_value;
    entry.float_value = row.float_value;
    entry.live = true;
    entries_.insert_or_assign(std::move(row.key), entry);
  }
  live_count_ = entries_.size();
  // Sets up the capacity that mark_dirty() relies on, with room for new keys: 10 loaded rows
  // reserve space for at least 36 pointers.
  dirty_.reserve(entries_.size() * 2 + 16);
}

// ================================================================================================
// Reads
// ================================================================================================

const PreferenceStore::Entry* PreferenceStore::find_live(std::string_view key) const {
  // A deleted key stays in entries_ with live false until settle(), so finding it is not enough to
  // call it present.
  const auto it = entries_.find(key);
  if (it == entries_.end() || !it->second.live) return nullptr;
  return &it->second;
}

std::vector<std::string> PreferenceStore::keys() const {
  std::vector<std::string> held;
  held.reserve(live_count_);
  for (const Item& item : entries_) {
    if (item.second.live) held.push_back(item.first);
  }
  std::sort(held.begin(), held.end());
  return held;
}

// A key held as a float yields the default here; the value is not converted.
std::int32_t PreferenceStore::get_int(std::string_view key, std::int32_t default_value) const {
  const Entry* entry = find_live(key);
  return entry != nullptr && entry->type == PrefType::int32 ? entry->int_value : default_value;
}

float PreferenceStore::get_float(std::string_view key, float default_value) const {
  const Entry* entry = find_live(key);
  return entry != nullptr && entry->type == PrefType::float32 ? entry->float_value : default_value;
}

bool PreferenceStore::has_key(std::string_view key) const {
  return find_live(key) != nullptr;
}

std::optional<PrefType> PreferenceStore::type_of(std::string_view key) const {
  const Entry* entry = find_live(key);
  if (entry == nullptr) return std::nullopt;
  return entry->type;
}

// ================================================================================================
// Writes
// ================================================================================================

void PreferenceStore::mark_dirty(Item& item) {
  if (item.second.dirty) return;
  item.second.dirty = true;
  dirty_.push_back(&item);  // never reallocates: capacity >= entries_.size() >= dirty_.size()
}

// A new key gets an entry that is not live yet; the setter then makes it live and counts it.
// Growing dirty_ here keeps its capacity at or above the number of entries: starting from no
// capacity, the first key reserves 2 and a third key that exceeds it reserves 6.
PreferenceStore::Item& PreferenceStore::item_for_write(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(key), Entry{}).first;
    if (dirty_.capacity() < entries_.size()) dirty_.reserve(entries_.size() * 2);
  }
  return *it;
}

void PreferenceStore::set_int(std::string_view key, std::int32_t value) {
  Item& item = item_for_write(key);
  Entry& entry = item.second;
  // An equal value leaves the entry clean, so setting the same number every frame causes no write.
  // The live check matters because a deleted entry still holds its old value, and setting that
  // again must bring the key back.
  if (entry.live && entry.type == PrefType::int32 && entry.int_value == value) return;
  if (!entry.live) ++live_count_;
  entry.live = true;
  entry.type = PrefType::int32;
  entry.int_value = value;
  mark_dirty(item);
}

void PreferenceStore::set_float(std::string_view key, float value) {
  Item& item = item_for_write(key);
  Entry& entry = item.second;
  // Compared bit for bit: storing a NaN again is no change, storing -0.0 over 0.0 is one.
  if (entry.live && entry.type == PrefType::float32 &&
      std::bit_cast<std::uint32_t>(entry.float_value) == std::bit_cast<std::uint32_t>(value)) {
    return;
  }
  if (!entry.live) ++live_count_;
  entry.live = true;
  entry.type = PrefType::float32;
  entry.float_value = value;
  mark_dirty(item);
}

void PreferenceStore::delete_key(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end() || !it->second.live) return;
  // The entry is only marked, not erased, because write_pending() needs its key to delete the row
  // from the file.
  it->second.live = false;
  --live_count_;
  mark_dirty(*it);
}

// One pending flag stands for all the row deletions, and the pointers in dirty_ go together with
// the elements they name. Keys set afterwards are listed anew: delete_all() followed by
// set_int("a", 1) commits as erase_all() and then one write of "a".
void PreferenceStore::delete_all() {
  entries_.clear();
  dirty_.clear();
  live_count_ = 0;
  clear_pending_ = true;
}

// ================================================================================================
// Persistence
// ================================================================================================

void PreferenceStore::settle() {
  // Deleted entries can leave the map now that no row deletion is waiting on them. The pointers to
  // them dangle from here on, until dirty_ is cleared below.
  for (Item* item : dirty_) {
    item->second.dirty = false;
    if (!item->second.live) {
      const auto it = entries_.find(item->first);
      if (it != entries_.end()) entries_.erase(it);
    }
  }
  dirty_.clear();
  clear_pending_ = false;
  rewrite_all_ = false;
}

// Sends the pending changes as one transaction; each step runs only while status is still ok.
// Returns true only after a successful commit. The bookkeeping is left untouched on failure, so a
// later call can send the same changes again.
bool PreferenceStore::write_pending(bool may_replace_file) {
  using Status = PreferenceFile::Status;
  PreferenceFile& file = *file_;
  Status status = file.begin();
  // This must come before the writes in the same transaction, or it would delete the rows just
  // written.
  if (status == Status::ok && (clear_pending_ || rewrite_all_)) status = file.erase_all();
  if (rewrite_all_) {
    for (auto it = entries_.begin(); status == Status::ok && it != entries_.end(); ++it) {
      const Entry& entry = it->second;
      // Deleted entries need no erase here, as the table has just been emptied.
      if (entry.live) status = file.write(it->first, entry.type, entry.int_value, entry.float_value);
    }
  } else {
    for (auto it = dirty_.begin(); status == Status::ok && it != dirty_.end(); ++it) {
      const Item& item = **it;
      const Entry& entry = item.second;
      status = entry.live ? file.write(item.first, entry.type, entry.int_value, entry.float_value)
                          : file.erase(item.first);
    }
  }
  if (status == Status::ok) status = file.commit();
  if (status == Status::ok) return true;
  file.rollback();
  if (status == Status::corrupt && may_replace_file) {
    // The file broke under us: put it aside and write everything in memory to a new one.
    if (file.replace_corrupt_file()) {
      // The new file lacks the rows that were not dirty, so the change list alone would lose them.
      // The flag stays set until settle(), so if this attempt fails the next commit still writes
      // everything. Passing false limits the recursion to one replacement per commit.
      rewrite_all_ = true;
      return write_pending(false);
    }
    file_.reset();
    mode_ = StoreMode::memory;
  }
  return false;
}

CommitResult PreferenceStore::commit() {
  if (!has_pending_changes()) return CommitResult::nothing_to_do;
  if (mode_ != StoreMode::file) {
    // Without a file the values simply stay in entries_; settling drops deleted entries and keeps
    // the change list from building up.
    settle();
    return CommitResult::memory_only;
  }
  if (!write_pending(true)) {
    // Must be tested before the error line below, because file_ is null once write_pending() has
    // given the file up.
    if (mode_ != StoreMode::file) {  // the file was given up; its error line is logged
      settle();
      return CommitResult::memory_only;
    }
    // Logged only for the first of a run of failures, so a full disk does not add a line at every
    // commit.
    if (!commit_failing_) {
      engine::Log::error("Preference commit to '" + file_path_.string() + "' failed (" + file_->last_error() +
                         "); the changes stay in memory and are tried again at the end of the next frame");
    }
    commit_failing_ = true;
    return CommitResult::failed;
  }
  if (commit_failing_) engine::Log::info("Preference commit to '" + file_path_.string() + "' works again");
  commit_failing_ = false;
  settle();
  return CommitResult::written;
}

void PreferenceStore::close() {
  if (mode_ == StoreMode::file) {
    commit();
    // mode_ is tested again because commit() may have switched the store to memory.
    if (mode_ == StoreMode::file && has_pending_changes()) {
      engine::Log::error("Preference file '" + file_path_.string() +
                         "' closed with changes that could not be saved");
    }
  }
  // Null when there was no file, when it was given up, or on a second call, as when the destructor
  // follows an explicit close(). Values in entries_ stay readable afterwards.
  if (file_ != nullptr) file_->close();
  file_.reset();
  mode_ = StoreMode::memory;
}

// ================================================================================================
// The current store
// ================================================================================================

PreferenceStore& PreferenceStore::current() {
  if (g_current != nullptr) return *g_current;
  // Created on first use and kept in memory only. Values set on it do not move to a store made
  // current later.
  static PreferenceStore fallback;
  return fallback;
}

// Returns the earlier pointer, possibly null, so a caller can put it back. Ownership does not
// change.
PreferenceStore* PreferenceStore::set_current(PreferenceStore* store) {
  PreferenceStore* previous = g_current;
  g_current = store;
  return previous;
}

}  // namespace hm::prefs
