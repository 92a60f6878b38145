/*
 * Splits text at line feeds and appends the pieces, so entries already in the list stay.
 */
#include "ads/feed_lines.h"

namespace hm::game {

void append_feed_lines(std::string_view body, std::vector<std::string>& lines) {
  while (true) {
    const std::size_t end = body.find('\n');
    lines.emplace_back(body.substr(0, end));
    if (end == std::string_view::npos) return;
    body.remove_prefix(end + 1);
  }
}

}  // namespace hm::game
