#pragma once
// A parameter of an animator controller: an integer, a boolean or a trigger (a boolean that a
// transition clears when it fires).
//
// Scene data: {"name": "AnimState", "kind": "int", "default": 0}; "kind" is "int", "bool" or "trigger";
// "default" (optional) is a whole number for ints and true/false for bools and triggers.

#include <string>

#include "platform/engine/field_codec.h"

namespace hm::animation {

enum class ParameterKind { integer, boolean, trigger };

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::integer;
  int default_value = 0;  // bools and triggers: 1 or 0
};

}  // namespace hm::animation

template <>
struct hm::engine::FieldCodec<hm::animation::AnimatorParameter> {
  static bool read(hm::animation::AnimatorParameter& parameter, const Json& json, FieldReadContext& context);
  static Json write(const hm::animation::AnimatorParameter& parameter);
  static void remap(hm::animation::AnimatorParameter&, const RemapTable&) {}
  static bool changed_by_remap(const hm::animation::AnimatorParameter&, const RemapTable&) { return false; }
};
