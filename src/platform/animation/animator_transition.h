#pragma once
// A transition of an animator controller: from a state (or "any" state) to another when all its
// conditions hold and, if it has an exit time, once the source state has played that far.
//
// Scene data: {"from": "Idle", "to": "Die", "conditions": [...], "exitTime": 0.9, "duration": 0.25}.
// "exitTime" (optional) is in lengths of the source state's clip (0.9: 90 % through); "duration" is
// the blend into the target, in seconds (default 0).

#include <string>
#include <vector>

#include "platform/animation/animator_condition.h"
#include "platform/engine/field_codec.h"

namespace hm::animation {

inline constexpr const char* kAnyState = "any";

struct AnimatorTransition {
  std::string from;  // a state name, or "any"
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold; none: only the exit time counts
  bool has_exit_time = false;
  float exit_time = 0.0f;  // lengths of the source clip
  float duration = 0.0f;   // blend, seconds of game time
};

}  // namespace hm::animation

template <>
struct hm::engine::FieldCodec<hm::animation::AnimatorTransition> {
  static bool read(hm::animation::AnimatorTransition& transition, const Json& json,
                   FieldReadContext& context);
  static Json write(const hm::animation::AnimatorTransition& transition);
  static void remap(hm::animation::AnimatorTransition&, const RemapTable&) {}
  static bool changed_by_remap(const hm::animation::AnimatorTransition&, const RemapTable&) { return false; }
};
