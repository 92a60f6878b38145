#pragma once
// The promotion feeds are plain text, one entry per line: split at every line feed, nothing
// trimmed, so a carriage return stays in its line and a final line feed leaves a last, empty entry.

#include <string>
#include <string_view>
#include <vector>

namespace hm::game {

void append_feed_lines(std::string_view body, std::vector<std::string>& lines);

}  // namespace hm::game
