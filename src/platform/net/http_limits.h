#pragma once
// The limits every download is held to. The menu's feeds are a few lines of text and small
// pictures; anything far beyond that is a fault on the server's side, not something to wait for.

#include <cstddef>

namespace hm::net {

struct HttpLimits {
  long connect_timeout_ms = 10'000;       // real milliseconds to open the connection
  long total_timeout_ms = 30'000;         // real milliseconds for the whole transfer, redirects included
  std::size_t max_body_bytes = 4u << 20;  // a longer body fails the download
  long max_redirects = 3;                 // each to the same scheme as the address asked for
  int max_picture_side = 2048;            // pixels; a larger picture fails the download
};

}  // namespace hm::net
