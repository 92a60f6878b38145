/*
 * Turns the words of a scenario step into things the step can act on: objects, components, types
 * with a member name, and numbers. Each lookup walks the World afresh and caches nothing, so a
 * result reflects the World at the moment of the call. The context's lookups answer a miss with
 * null or nullopt and a sentence in `why`, which they leave untouched on success. The free parsers
 * at the end give only nullopt, and their callers word the failure.
 */
#include "platform/scenario/scenario_context.h"

#include <charconv>
#include <cmath>

namespace hm::scenario {

using engine::Component;
using engine::GameObject;

ScenarioContext::ScenarioContext(engine::World& world, ScenarioSceneProvider& scenes, float frame_seconds,
                                 std::filesystem::path script_folder)
    : world_(world), scenes_(scenes), frame_seconds_(frame_seconds), folder_(std::move(script_folder)) {}

void ScenarioContext::run_frames(std::uint64_t count) const {
  for (std::uint64_t i = 0; i < count; ++i) world_.step(frame_seconds_);
}

namespace {

// The first component of `type` on an active object, in creation order.
Component* first_of_type(const engine::World& world, const engine::TypeInfo& type) {
  for (GameObject* object : world.all_objects()) {
    // Objects on their way out are passed over along with inactive ones, so a step never gets a
    // component that is about to vanish.
    if (!object->active_in_hierarchy() || object->is_being_destroyed()) continue;
    for (const auto& component : object->components()) {
      // Keys are compared for equality, so a component registered under another type is not
      // matched, even if the two types are related.
      if (component->type_key() == type.key && !component->destroyed_pending()) return component.get();
    }
  }
  return nullptr;
}

}  // namespace

GameObject* ScenarioContext::find_object(std::string_view selector, std::string& why) const {
  // The prefixes are tested before the path form, so a root object whose own name starts with
  // "tag:" or "type:" cannot be reached by path.
  if (selector.starts_with("tag:")) {
    GameObject* found = world_.find_with_tag(selector.substr(4));
    if (found == nullptr) why = "no active object has the tag '" + std::string(selector.substr(4)) + "'";
    return found;
  }
  if (selector.starts_with("type:")) {
    const engine::TypeInfo* type = engine::Registry::instance().find(selector.substr(5));
    if (type == nullptr) {
      why = "'" + std::string(selector.substr(5)) + "' is not a registered type";
      return nullptr;
    }
    // An unregistered type and a registered type that no active object carries give different
    // messages, which tells a misspelt script from a missing object.
    Component* component = first_of_type(world_, *type);
    if (component == nullptr) why = "no active object has a " + type->name;
    return component != nullptr ? &component->game_object() : nullptr;
  }
  // "Level/Door/Handle" gives the root "Level" and leaves "Door/Handle" for the child search.
  // Without a slash, `slash` is npos and substr takes the whole selector as the root name.
  const std::size_t slash = selector.find('/');
  const std::string_view root_name = selector.substr(0, slash);
  for (GameObject* object : world_.all_objects()) {
    if (object->transform().parent() || object->is_being_destroyed() || object->name() != root_name) continue;
    if (slash == std::string_view::npos) return object;
    // Several roots may share a name, so a root without the wanted child does not end the search;
    // the next root of that name is tried.
    if (GameObject* found = object->transform().find(selector.substr(slash + 1))) return found;
  }
  why = "no object at the path '" + std::string(selector) + "'";
  return nullptr;
}

std::optional<ScenarioContext::Member> ScenarioContext::parse_member(std::string_view word,
                                                                     std::string& why) const {
  const std::size_t dot = word.find('.');
  // The first dot splits the word: "Door.state.open" gives the type "Door" and the member
  // "state.open". A dot at either end, as in ".open" or "Door.", is refused. Whether the type has
  // such a member is not checked here.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == word.size()) {
    why = "expected Type.member, not '" + std::string(word) + "'";
    return std::nullopt;
  }
  const engine::TypeInfo* type = engine::Registry::instance().find(word.substr(0, dot));
  if (type == nullptr) {
    why = "'" + std::string(word.substr(0, dot)) + "' is not a registered type";
    return std::nullopt;
  }
  return Member{type, std::string(word.substr(dot + 1))};
}

Component* ScenarioContext::find_component(const engine::TypeInfo& type, std::string_view selector,
                                           std::string& why) const {
  if (selector.empty()) {
    Component* found = first_of_type(world_, type);
    if (found == nullptr) why = "no active object has a " + type.name;
    return found;
  }
  const GameObject* object = find_object(selector, why);
  // find_object has already filled `why` with the more exact reason, so it is passed on as it is.
  if (object == nullptr) return nullptr;
  // Unlike the search without a selector, this one does not ask whether the object is active: a
  // path may name an inactive object, and its component is still found.
  for (const auto& component : object->components()) {
    if (component->type_key() == type.key && !component->destroyed_pending()) return component.get();
  }
  why = "'" + object->name() + "' has no " + type.name;
  return nullptr;
}

std::optional<std::int64_t> parse_integer(std::string_view word) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 with `end` at the
  // x; comparing `end` with the end of the word refuses it. An empty word, a leading '+' or a
  // value beyond 64 bits is refused too.
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<float> parse_float(std::string_view word) {
  float value = 0.0f;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars also reads "inf" and "nan", so the finite check is what keeps them out of times and
  // scales.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> parse_bool(std::string_view word) {
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

MemberTarget read_member_target(const ScenarioStep& step, std::size_t member_index) {
  MemberTarget target;
  target.next = member_index + 1;
  // With the words VERB, Door.open, on, Root/Door, true and member_index 1, the selector becomes
  // "Root/Door" and `next` becomes 4. A final "on" with nothing after it is not taken as a
  // selector and stays the word at `next`. `next` can equal the number of words, so check it
  // before indexing.
  if (target.next + 1 < step.words.size() && step.words[target.next] == "on") {
    target.selector = step.words[target.next + 1];
    target.next += 2;
  }
  return target;
}

}  // namespace hm::scenario
