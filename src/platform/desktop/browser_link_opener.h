#pragma once
// Opens a checked link in the system's browser, a store link as the store's web page. SDL hands it to the
// desktop's opener as a single argument of a program it starts itself, never through a shell.

#include <string_view>

namespace hm::desktop {

// The handler for net::open_url_handler() in a windowed run.
bool open_in_browser(std::string_view url);

}  // namespace hm::desktop
