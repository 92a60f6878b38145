/*
 * Takes and gives up the lock on the save file, and describes paths that cannot hold a save. An
 * open descriptor carries the lock, so descriptor_ is set only once flock has succeeded, and
 * release() may be called repeatedly.
 */
#include "platform/prefs/file_ownership.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace hm::prefs {

FileOwnership::~FileOwnership() {
  release();
}

FileOwnership::Result FileOwnership::acquire(const std::filesystem::path& file) {
  // A second descriptor on the same file would conflict with our own lock and report it as held.
  release();
  reason_.clear();
  // O_NONBLOCK keeps a path that turned into a pipe since it was checked from hanging the start.
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (descriptor < 0) {
    const int error = errno;
    reason_ = std::strerror(error);
    const bool readable = error == EACCES || error == EROFS || error == EPERM;
    return readable ? Result::read_only : Result::failed;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    // reason_ stays empty here, which PreferenceFile::own_new_file reads as another instance
    // having the lock.
    if (error == EWOULDBLOCK) return Result::held;
    reason_ = std::strerror(error);
    return Result::failed;
  }
  descriptor_ = descriptor;
  return Result::owned;
}

void FileOwnership::release() {
  if (descriptor_ < 0) return;
  ::close(descriptor_);  // closing the last descriptor of the open file drops the lock
  descriptor_ = -1;
}

std::string unusable_save_path(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(file, ec);
  if (ec || link.type() == fs::file_type::not_found) return {};
  const fs::file_status target = fs::status(file, ec);
  // The link exists but its target does not; opening it with O_CREAT would create a file wherever
  // it points.
  if (target.type() == fs::file_type::not_found) {
    const fs::path points_to = fs::read_symlink(file, ec);
    return "a symbolic link to '" + points_to.string() + "', which does not exist";
  }
  switch (target.type()) {
    case fs::file_type::regular:
      return {};
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a named pipe";
    case fs::file_type::character:
    case fs::file_type::block:
      return "a device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "not a regular file";
  }
}

}  // namespace hm::prefs
