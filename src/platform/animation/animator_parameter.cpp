/*
 * Reads and writes animator parameters in scene data. The kind is read before the default, because
 * it decides whether the default is a number or true/false. Either way the value is stored as an
 * int, which lets the animator keep all kinds in one list.
 */
#include "platform/animation/animator_parameter.h"

namespace hm::engine {

using animation::AnimatorParameter;
using animation::ParameterKind;

namespace {

// These words must stay the same as those the read below compares with, or written parameters
// would not load again.
const char* kind_name(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::integer:
      return "int";
    case ParameterKind::boolean:
      return "bool";
    case ParameterKind::trigger:
      return "trigger";
  }
  return "int";
}

}  // namespace

bool FieldCodec<AnimatorParameter>::read(AnimatorParameter& parameter, const Json& json,
                                         FieldReadContext& context) {
  if (!json.is_object() || !json.contains("name") || !json.contains("kind")) {
    context.error("a parameter is an object with \"name\" and \"kind\"");
    return false;
  }
  // Moved into `parameter` only at the end, so a failed read changes nothing there.
  AnimatorParameter result;
  if (!FieldCodec<std::string>::read(result.name, json["name"], context)) return false;
  if (result.name.empty()) {
    context.error("a parameter needs a name");
    return false;
  }
  std::string kind;
  if (!FieldCodec<std::string>::read(kind, json["kind"], context)) return false;
  if (kind == "int") {
    result.kind = ParameterKind::integer;
  } else if (kind == "bool") {
    result.kind = ParameterKind::boolean;
  } else if (kind == "trigger") {
    result.kind = ParameterKind::trigger;
  } else {
    context.error("a parameter's kind is \"int\", \"bool\" or \"trigger\", not \"" + kind + "\"");
    return false;
  }
  // Optional: without it the value keeps AnimatorParameter's own initial one.
  if (json.contains("default")) {
    if (result.kind == ParameterKind::integer) {
      if (!FieldCodec<int>::read(result.default_value, json["default"], context)) return false;
    } else {
      bool on = false;
      if (!FieldCodec<bool>::read(on, json["default"], context)) return false;
      // A trigger with a true default becomes 1, so it starts out set.
      result.default_value = on ? 1 : 0;
    }
  }
  parameter = std::move(result);
  return true;
}

Json FieldCodec<AnimatorParameter>::write(const AnimatorParameter& parameter) {
  Json out{{"name", parameter.name}, {"kind", kind_name(parameter.kind)}};
  if (parameter.kind == ParameterKind::integer) {
    out["default"] = parameter.default_value;
  } else {
    // Turned back into true or false, the form the read expects for bools and triggers.
    out["default"] = parameter.default_value != 0;
  }
  return out;
}

}  // namespace hm::engine
