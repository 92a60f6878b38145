/*
 * Reads, writes and remaps animation events in scene data. Reading checks the time and the
 * operation name, then hands an optional argument to read_argument, which picks the stored type
 * from the JSON type. Writing goes the other way, from the type held to its JSON form.
 */
#include "platform/animation/animation_event.h"

#include <cmath>

#include "platform/engine/registry.h"

namespace hm::engine {

using animation::AnimationEvent;

namespace {

// A JSON null passes and leaves the argument as it came in; an array, or an object without
// "object", is an error.
bool read_argument(Value& argument, const Json& json, FieldReadContext& context) {
  if (json.is_boolean()) {
    argument = json.get<bool>();
  } else if (json.is_number_integer()) {
    // Has to come before the general number test, which integers pass too: 2 becomes an int, 2.5 a
    // float.
    argument = json.get<int>();
  } else if (json.is_number()) {
    argument = json.get<float>();
  } else if (json.is_string()) {
    argument = json.get<std::string>();
  } else if (json.is_object() && json.contains("object")) {
    ObjectHandle object;
    if (!FieldCodec<ObjectHandle>::read(object, json["object"], context)) return false;
    argument = object;
  } else if (!json.is_null()) {
    context.error("an event's argument is a number, true or false, a text or {\"object\": <reference>}");
    return false;
  }
  return true;
}

}  // namespace

bool FieldCodec<AnimationEvent>::read(AnimationEvent& event, const Json& json, FieldReadContext& context) {
  if (!json.is_object() || !json.contains("time") || !json.contains("operation")) {
    context.error("an animation event is an object with \"time\" and \"operation\"");
    return false;
  }
  // Filled aside and moved into `event` at the end, so a failed read leaves the caller's event as
  // it was.
  AnimationEvent result;
  if (!FieldCodec<float>::read(result.time, json["time"], context)) return false;
  // NaN < 0 is false, so the range test alone would let NaN through.
  if (!std::isfinite(result.time) || result.time < 0.0f) {
    context.error("an animation event's time must be finite and not below 0");
    return false;
  }
  if (!FieldCodec<std::string>::read(result.operation, json["operation"], context)) return false;
  if (result.operation.empty()) {
    context.error("an animation event needs an operation name");
    return false;
  }
  // In strict mode the name has to exist on some registered type, not necessarily on a component
  // of the animated object.
  if (Registry::instance().strict_operation_names() &&
      !Registry::instance().has_operation_named(result.operation)) {
    context.error("no registered type has an operation '" + result.operation + "'");
    return false;
  }
  if (json.contains("argument") && !read_argument(result.argument, json["argument"], context)) return false;
  event = std::move(result);
  return true;
}

Json FieldCodec<AnimationEvent>::write(const AnimationEvent& event) {
  Json out{{"time", event.time}, {"operation", event.operation}};
  const Value& a = event.argument;
  // The argument holds one type at a time, so at most one of these tests matches; with none, no
  // "argument" key is written.
  if (const bool* b = a.get_if<bool>()) out["argument"] = *b;
  if (const int* i = a.get_if<int>()) out["argument"] = *i;
  if (const float* f = a.get_if<float>()) out["argument"] = *f;
  if (const std::string* s = a.get_if<std::string>()) out["argument"] = *s;
  if (const ObjectHandle* o = a.get_if<ObjectHandle>())
    out["argument"] = Json{{"object", FieldCodec<ObjectHandle>::write(*o)}};
  return out;
}

void FieldCodec<AnimationEvent>::remap(AnimationEvent& event, const RemapTable& table) {
  if (ObjectHandle* object = event.argument.get_if<ObjectHandle>())
    FieldCodec<ObjectHandle>::remap(*object, table);
}

}  // namespace hm::engine
