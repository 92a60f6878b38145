/*
 * Passes the url through net::browser_link and hands the result to SDL; a failure is logged as a
 * warning and returned as false.
 */
#include "platform/desktop/browser_link_opener.h"

#include <SDL.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/net/link_policy.h"

namespace hm::desktop {

bool open_in_browser(std::string_view url) {
  const std::string text = net::browser_link(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    engine::Log::warning("The browser did not open: " + std::string(SDL_GetError()));
    return false;
  }
  return true;
}

}  // namespace hm::desktop
