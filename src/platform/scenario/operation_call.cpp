/*
 * Turns the words of a script step into an operation call that is ready to make, without making
 * it. prepare_call resolves the member and its operation, checks the number of words, has
 * read_value convert each argument in parameter order, and last finds the component to call on.
 * The position `at` is shared between them, each value moving it past its own words. The first
 * failure stops the work and leaves its message in `why`.
 */
#include "platform/scenario/operation_call.h"

namespace hm::scenario {

using engine::Component;
using engine::GameObject;
using engine::Value;
using engine::ValueKind;

std::optional<Value> read_value(const ScenarioContext& context, ValueKind kind,
                                const std::vector<std::string>& words, std::size_t& at, std::size_t end,
                                std::string& why) {
  const std::string kind_name(engine::value_kind_name(kind));
  const std::size_t needed = kind == ValueKind::vector3 ? 3 : 1;
  // The bound is checked for all the words of the value at once, so the indexing below stays
  // inside the range given by `end`.
  if (at + needed > end) {
    why = "the operation needs an argument (" + kind_name + ")";
    return std::nullopt;
  }
  const std::string& word = words[at];
  // Moved before parsing, so `at` advances even when the value turns out bad. The vector case
  // therefore looks backwards: starting at 2, `at` becomes 5 and the words read are 2, 3 and 4.
  at += needed;
  switch (kind) {
    case ValueKind::integer:
    case ValueKind::enumeration:
      // The value is stored as an int, so the range is tested before the cast. 2147483648 fails
      // here and reaches the shared "is not" message at the end.
      if (auto v = parse_integer(word); v && *v >= INT32_MIN && *v <= INT32_MAX) {
        const int i = static_cast<int>(*v);
        return kind == ValueKind::integer ? Value(i) : Value(engine::EnumValue{i});
      }
      break;
    case ValueKind::real:
      if (auto v = parse_float(word)) return Value(*v);
      break;
    case ValueKind::boolean:
      if (auto v = parse_bool(word)) return Value(*v);
      break;
    case ValueKind::text:
      return Value(word);
    case ValueKind::vector3: {
      const auto x = parse_float(words[at - 3]);
      const auto y = parse_float(words[at - 2]);
      const auto z = parse_float(words[at - 1]);
      if (x && y && z) return Value(engine::Vec3{*x, *y, *z});
      why = "a vector argument is three numbers";
      return std::nullopt;
    }
    case ValueKind::object: {
      if (word == "nothing") return Value(engine::ObjectHandle());
      GameObject* object = context.find_object(word, why);
      if (object == nullptr) return std::nullopt;
      return Value(object->handle());
    }
    case ValueKind::component: {
      if (word == "nothing") return Value(engine::Handle<Component>());
      // "Type" for the first active one, "Type@SELECTOR" for the one on that object.
      const std::size_t sign = word.find('@');
      // Without an '@', sign is npos and substr returns the whole word. "Door@gate" gives type
      // "Door" and selector "gate"; "Door" alone passes an empty selector.
      const engine::TypeInfo* type = engine::Registry::instance().find(word.substr(0, sign));
      if (type == nullptr) {
        why = "'" + word.substr(0, sign) + "' is not a registered type";
        return std::nullopt;
      }
      Component* component = context.find_component(
          *type, sign == std::string::npos ? std::string_view() : std::string_view(word).substr(sign + 1),
          why);
      if (component == nullptr) return std::nullopt;
      return Value(engine::Handle<Component>(component));
    }
    case ValueKind::asset:
      why = "an asset argument is written in scene data, not in a scenario";
      return std::nullopt;
    case ValueKind::none:
      break;
  }
  why = "'" + word + "' is not " + kind_name;
  return std::nullopt;
}

std::optional<PreparedCall> prepare_call(const ScenarioContext& context, const ScenarioStep& step,
                                         std::size_t member_index, std::size_t end, std::string& why) {
  const auto member =
      step.words.size() > member_index ? context.parse_member(step.words[member_index], why) : std::nullopt;
  if (!member) {
    // parse_member is skipped when the step has no member word, so `why` is still empty and gets
    // the usage text. Callers should pass `why` in empty.
    if (why.empty()) why = "expected: Type.Operation [on SELECTOR] [ARGUMENT...]";
    return std::nullopt;
  }
  const MemberTarget target = read_member_target(step, member_index);
  PreparedCall call;
  call.operation = member->type->find_operation(member->name);
  if (call.operation == nullptr) {
    why = member->type->name + " has no operation '" + member->name + "'";
    return std::nullopt;
  }
  // Capped at `end` because the subtraction below is unsigned and would wrap to a huge count if
  // target.next lay beyond it.
  std::size_t at = std::min(target.next, end);
  std::size_t words_needed = 0;
  for (const ValueKind kind : call.operation->parameters) words_needed += kind == ValueKind::vector3 ? 3 : 1;
  // Words are compared, not arguments. An integer and a vector need 1 + 3 = 4 words, and a
  // mismatch reads "takes 2 arguments (4 words: a vector is three numbers)".
  if (end - at != words_needed) {
    const std::size_t count = call.operation->parameters.size();
    why = member->name + " takes " + std::to_string(count) + (count == 1 ? " argument" : " arguments");
    if (words_needed != count)
      why += " (" + std::to_string(words_needed) + " words: a vector is three numbers)";
    return std::nullopt;
  }
  for (const ValueKind kind : call.operation->parameters) {
    auto value = read_value(context, kind, step.words, at, end, why);
    if (!value) return std::nullopt;
    call.arguments.push_back(std::move(*value));
  }
  // A static operation keeps self null, and its selector is not looked at. For the others the
  // component is found last, so a bad argument is reported before a missing component.
  if (!call.operation->is_static) {
    call.self = context.find_component(*member->type, target.selector, why);
    if (call.self == nullptr) return std::nullopt;
  }
  return call;
}

}  // namespace hm::scenario
