#pragma once
// Which links the game may open, and how a store link reads on a desktop. Links come from scene data
// and downloaded feeds, so they are outside input: only known schemes, no spaces or control
// characters, and a sane length.

#include <string>
#include <string_view>

namespace hm::net {

inline constexpr std::size_t kMaxLinkLength = 2048;

// True for an http or https link that curl's URL parser reads with a host and no user information, or
// a store link "market://details?id=" followed by an application identifier; never for a link with a
// space, quote, control character or invisible formatting character (bidirectional overrides, line
// separators), or longer than kMaxLinkLength.
bool is_openable_link(std::string_view url);

// True when `text` begins with `lower_case_prefix`, letters compared without regard to case (schemes
// are case-insensitive).
bool starts_with_ignoring_case(std::string_view text, std::string_view lower_case_prefix);

// The address a desktop browser opens for `url`: a store link "market://details?id=X" becomes the
// store's web page for X; other links stay as they are.
std::string browser_link(std::string_view url);

}  // namespace hm::net
