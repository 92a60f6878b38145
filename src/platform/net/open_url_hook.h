#pragma once
// The seam through which the game opens a link (a store page). Every link is checked here first
// (link_policy.h); the platform installs the handler that really opens it (the desktop layer hands
// it to the system's browser without a shell). Until one is installed, links are refused.

#include <string_view>

namespace hm::net {

// Opens `url`, already checked; true when it was handed on. A desktop handler maps store links to
// their web pages (browser_link); a phone front end opens them as they are.
using OpenUrlHandler = bool (*)(std::string_view url);

OpenUrlHandler& open_url_handler();

// Checks `url` and hands it to the handler; false (with an error line) for a refused link,
// and false when no handler is installed (a headless run: an info line names the link).
bool open_url(std::string_view url);

}  // namespace hm::net
