/*
 * Loads a file in one read, checking its reported size against the cap before allocating the
 * buffer.
 */
#include "platform/render/file_bytes.h"

#include <fstream>
#include <system_error>

namespace hm::render {

std::optional<std::string> read_file_bytes(const std::filesystem::path& file, const std::size_t max_bytes,
                                           std::string& error) {
  std::error_code code;
  // The error_code overload reports a missing file through `code` instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code) {
    error = "cannot read " + file.string() + ": " + code.message();
    return std::nullopt;
  }
  if (size > max_bytes) {
    error = file.string() + " is " + std::to_string(size) + " bytes, more than the limit of " +
            std::to_string(max_bytes);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A file that has shrunk since the size query fails here, as a short read sets the stream's fail
  // state. An empty file succeeds with an empty string.
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return bytes;
}

}  // namespace hm::render
