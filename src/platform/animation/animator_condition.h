#pragma once
// One condition of a transition, on one parameter.
//
// Scene data: {"parameter": "AnimState", "mode": "equals", "threshold": 2}. Modes: "if" and "ifnot"
// for bools and triggers; "equals", "notequal", "greater" and "less" for ints against "threshold".

#include <string>

#include "platform/engine/field_codec.h"

namespace hm::animation {

enum class ConditionMode { if_true, if_false, equals, not_equal, greater, less };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::if_true;
  int threshold = 0;  // for the int modes

  // Whether `value` (the parameter's current value) satisfies the condition.
  bool holds(int value) const;
};

}  // namespace hm::animation

template <>
struct hm::engine::FieldCodec<hm::animation::AnimatorCondition> {
  static bool read(hm::animation::AnimatorCondition& condition, const Json& json, FieldReadContext& context);
  static Json write(const hm::animation::AnimatorCondition& condition);
  static void remap(hm::animation::AnimatorCondition&, const RemapTable&) {}
};
