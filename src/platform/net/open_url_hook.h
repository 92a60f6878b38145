#pragma once
// The seam through which the game opens a link (a store page). The platform installs the handler that
// really opens links (it decides which schemes it accepts and never passes the text to a shell);
// until one is installed, every link is refused.

#include <string_view>

namespace hm::net {

// Opens `url`; true when the handler accepted it.
using OpenUrlHandler = bool (*)(std::string_view url);

inline OpenUrlHandler& open_url_handler() {
  static OpenUrlHandler handler = nullptr;
  return handler;
}

inline bool open_url(std::string_view url) {
  const OpenUrlHandler handler = open_url_handler();
  return handler != nullptr && handler(url);
}

}  // namespace hm::net
