#include "platform/net/link_policy.h"

#include <array>

namespace hm::net {
namespace {

constexpr std::array<std::string_view, 3> kSchemes{"https://", "http://", "market://"};
constexpr std::string_view kStoreLink = "market://details?id=";
constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";

bool lower_case_starts_with(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool is_openable_link(std::string_view url) {
  if (url.size() > kMaxLinkLength) return false;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Spaces, control characters and quotes have no place in a link; a program handed one could read
    // it as more than one argument.
    if (byte <= 0x20 || byte == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
  }
  for (const std::string_view scheme : kSchemes) {
    if (lower_case_starts_with(url, scheme)) return url.size() > scheme.size();
  }
  return false;
}

std::string browser_link(std::string_view url) {
  if (lower_case_starts_with(url, kStoreLink))
    return std::string(kStoreWebPage) + std::string(url.substr(kStoreLink.size()));
  return std::string(url);
}

}  // namespace hm::net
