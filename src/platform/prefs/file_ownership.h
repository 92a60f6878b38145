#pragma once
// Which running instance owns the preference file: an exclusive advisory lock on the database file itself.
//
// The lock belongs to the file, not to its name, so a symbolic or hard link to the save meets the same
// lock, and two instances started at the same moment can never both win: taking it is one atomic call.
// The operating system drops it when the process ends, however it ends (SIGKILL included). It is a
// flock() lock, which every system the game targets (Linux, Android, the BSDs and Apple's) provides,
// and which does not interfere with SQLite's own byte-range locks on the same file.

#include <filesystem>
#include <string>

namespace hm::prefs {

class FileOwnership {
 public:
  enum class Result {
    owned,      // this instance holds the lock
    held,       // another running instance holds it
    read_only,  // the file can be read but not written here (permissions, a read-only medium)
    failed,     // the file cannot be opened at all; reason() says why
  };

  FileOwnership() = default;
  FileOwnership(const FileOwnership&) = delete;
  FileOwnership& operator=(const FileOwnership&) = delete;
  ~FileOwnership();

  // Opens `file` (creating it empty when missing) and tries to take the lock without waiting.
  Result acquire(const std::filesystem::path& file);

  // Gives the lock up; call it only after SQLite has closed the file.
  void release();

  bool owned() const { return descriptor_ >= 0; }
  const std::string& reason() const { return reason_; }

 private:
  int descriptor_ = -1;
  std::string reason_;
};

// What is at a path the store was asked to use, when it is not something a save may live in: empty
// for a regular file, a link to one, or nothing at all; otherwise a description ("a folder", "a
// symbolic link to 'x', which does not exist", ...). Only a regular file is ever read, moved or created.
std::string unusable_save_path(const std::filesystem::path& file);

}  // namespace hm::prefs
