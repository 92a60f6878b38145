#pragma once
// Reads a whole asset file into memory, refusing files above a size cap so a bad path cannot
// exhaust memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace hm::render {

// The file's bytes, or nullopt with `error` set when it cannot be read or exceeds `max_bytes`.
std::optional<std::string> read_file_bytes(const std::filesystem::path& file, std::size_t max_bytes,
                                           std::string& error);

}  // namespace hm::render
