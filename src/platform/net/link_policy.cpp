#include "platform/net/link_policy.h"

#include <curl/curl.h>

#include <cstdint>
#include <memory>

namespace hm::net {
namespace {

constexpr std::string_view kStoreLink = "market://details?id=";
constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";

// Code points that change how text is shown without being seen: bidirectional overrides and isolates,
// line and paragraph separators, zero-width characters, the byte-order mark, C1 controls.
bool is_invisible_or_control(std::uint32_t code_point) {
  return (code_point >= 0x80 && code_point <= 0x9F) || code_point == 0xAD || code_point == 0x061C ||
         (code_point >= 0x200B && code_point <= 0x200F) || (code_point >= 0x2028 && code_point <= 0x202E) ||
         (code_point >= 0x2060 && code_point <= 0x206F) || code_point == 0xFEFF ||
         (code_point >= 0xFFF9 && code_point <= 0xFFFB);
}

// True when `text` is well-formed UTF-8 with no control, space, quote or invisible formatting character:
// a program handed such a link could read it as more than one argument, or show the player another one.
bool has_only_plain_characters(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      const char c = text[i];
      if (lead <= 0x20 || lead == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
      ++i;
      continue;
    }
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + static_cast<std::size_t>(length) > text.size()) return false;
    std::uint32_t code_point = lead & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code_point = (code_point << 6) | (next & 0x3Fu);
    }
    const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code_point < smallest || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
      return false;
    }
    if (is_invisible_or_control(code_point)) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// An application identifier: dot-separated names, each a letter followed by letters, digits or '_'.
bool is_application_id(std::string_view id) {
  bool at_name_start = true;
  for (const char c : id) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit_or_underscore = (c >= '0' && c <= '9') || c == '_';
    if (c == '.') {
      if (at_name_start) return false;
      at_name_start = true;
    } else if (at_name_start ? letter : letter || digit_or_underscore) {
      at_name_start = false;
    } else {
      return false;
    }
  }
  return !id.empty() && !at_name_start;
}

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

// A web link as curl's URL parser reads it: http or https, a host, and no user information, which
// could otherwise make "https://good.com@evil.com" look like a link to good.com.
bool is_web_link(std::string_view url) {
  const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (parsed == nullptr) return false;
  const std::string text(url);
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
  const auto part = [&](CURLUPart which) {
    char* raw = nullptr;
    const bool present = curl_url_get(parsed.get(), which, &raw, 0) == CURLUE_OK;
    const std::unique_ptr<char, TextDeleter> owned(raw);
    return present && raw != nullptr ? std::string(raw) : std::string();
  };
  const std::string scheme = part(CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") return false;
  if (part(CURLUPART_HOST).empty()) return false;
  return part(CURLUPART_USER).empty() && part(CURLUPART_PASSWORD).empty() && part(CURLUPART_OPTIONS).empty();
}

}  // namespace

bool starts_with_ignoring_case(std::string_view text, std::string_view lower_case_prefix) {
  if (text.size() < lower_case_prefix.size()) return false;
  for (std::size_t i = 0; i < lower_case_prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower_case_prefix[i]) return false;
  }
  return true;
}

bool is_openable_link(std::string_view url) {
  if (url.size() > kMaxLinkLength || !has_only_plain_characters(url)) return false;
  if (starts_with_ignoring_case(url, kStoreLink)) return is_application_id(url.substr(kStoreLink.size()));
  if (starts_with_ignoring_case(url, "market:")) return false;
  const std::size_t authority = starts_with_ignoring_case(url, "http://")    ? 7
                                : starts_with_ignoring_case(url, "https://") ? 8
                                                                             : 0;
  // curl reads "https:///etc/passwd" as the host "etc"; a link without a host is no link.
  if (authority == 0 || url.size() == authority || url[authority] == '/') return false;
  return is_web_link(url);
}

std::string browser_link(std::string_view url) {
  if (starts_with_ignoring_case(url, kStoreLink))
    return std::string(kStoreWebPage) + std::string(url.substr(kStoreLink.size()));
  return std::string(url);
}

}  // namespace hm::net
