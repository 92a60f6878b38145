/*
 * Tests one transition condition against a parameter value, and reads and writes conditions in
 * scene data. The mode names are kept in one table that both reading and writing use.
 */
#include "platform/animation/animator_condition.h"

#include <algorithm>
#include <string_view>

namespace hm::animation {

namespace {

// In the order of ConditionMode, since positions are cast to and from the enum: "notequal" is at
// 3, as is not_equal. A new mode needs its entry at the same place in both.
constexpr std::string_view kModeNames[] = {"if", "ifnot", "equals", "notequal", "greater", "less"};

}  // namespace

// Bools and triggers arrive as 1 or 0, and their two modes ignore the threshold. The int
// comparisons are strict: "greater" with threshold 2 holds for 3 but not for 2.
bool AnimatorCondition::holds(int value) const {
  switch (mode) {
    case ConditionMode::if_true:
      return value != 0;
    case ConditionMode::if_false:
      return value == 0;
    case ConditionMode::equals:
      return value == threshold;
    case ConditionMode::not_equal:
      return value != threshold;
    case ConditionMode::greater:
      return value > threshold;
    case ConditionMode::less:
      return value < threshold;
  }
  return false;
}

}  // namespace hm::animation

namespace hm::engine {

using animation::AnimatorCondition;
using animation::ConditionMode;

bool FieldCodec<AnimatorCondition>::read(AnimatorCondition& condition, const Json& json,
                                         FieldReadContext& context) {
  if (!json.is_object() || !json.contains("parameter") || !json.contains("mode")) {
    context.error("a condition is an object with \"parameter\" and \"mode\"");
    return false;
  }
  AnimatorCondition result;
  if (!FieldCodec<std::string>::read(result.parameter, json["parameter"], context)) return false;
  std::string mode;
  if (!FieldCodec<std::string>::read(mode, json["mode"], context)) return false;
  // An exact match, so case matters.
  const auto* name = std::find(std::begin(animation::kModeNames), std::end(animation::kModeNames), mode);
  if (name == std::end(animation::kModeNames)) {
    context.error("a condition's mode is if, ifnot, equals, notequal, greater or less, not \"" + mode + "\"");
    return false;
  }
  result.mode = static_cast<ConditionMode>(name - std::begin(animation::kModeNames));
  if (json.contains("threshold") && !FieldCodec<int>::read(result.threshold, json["threshold"], context))
    return false;
  // Assigned only once everything has been read, so a failure leaves `condition` unchanged.
  condition = std::move(result);
  return true;
}

Json FieldCodec<AnimatorCondition>::write(const AnimatorCondition& condition) {
  return Json{{"parameter", condition.parameter},
              {"mode", std::string(animation::kModeNames[static_cast<int>(condition.mode)])},
              {"threshold", condition.threshold}};
}

}  // namespace hm::engine
