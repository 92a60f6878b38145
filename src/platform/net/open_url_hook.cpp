/*
 * Passes a link to the installed handler once the link policy accepts it.
 */
#include "platform/net/open_url_hook.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/net/link_policy.h"

namespace hm::net {

// Returns a reference to the one stored pointer, so the platform installs its handler by assigning
// to the result.
OpenUrlHandler& open_url_handler() {
  static OpenUrlHandler handler = nullptr;
  return handler;
}

bool open_url(std::string_view url) {
  if (!is_openable_link(url)) {
    engine::Log::error("Link refused: it is not an http, https or store link");
    return false;
  }
  const OpenUrlHandler handler = open_url_handler();
  if (handler == nullptr) {
    engine::Log::info("Link not opened (no browser in this run): " + std::string(url));
    return false;
  }
  return handler(url);
}

}  // namespace hm::net
