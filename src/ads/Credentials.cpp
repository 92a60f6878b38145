/*
 * Turns a JSON body into three optional links, with parse() judging the document and text_member()
 * each member.
 */
#include "ads/Credentials.h"

#include <nlohmann/json.hpp>

namespace hm::game {
namespace {

std::optional<std::string> text_member(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  // The type is tested first because get<std::string>() throws on a value that is not a string.
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

std::optional<Credentials> Credentials::parse(const std::string_view body) {
  // With exceptions switched off by the last argument, malformed text gives a discarded value
  // instead of a throw.
  const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  Credentials credentials;
  credentials.Gameurl1 = text_member(document, "Gameurl1");
  credentials.Gameurl2 = text_member(document, "Gameurl2");
  credentials.Gameurl3 = text_member(document, "Gameurl3");
  return credentials;
}

}  // namespace hm::game
