/*
 * Converts one animator transition between scene JSON and its struct. Reading fills a local copy,
 * checks the fields together once they are all known, and only then overwrites the caller's
 * transition. State names are taken as plain text here, without a check that such states exist.
 */
#include "platform/animation/animator_transition.h"

#include <cmath>

namespace hm::engine {

using animation::AnimatorTransition;

bool FieldCodec<AnimatorTransition>::read(AnimatorTransition& transition, const Json& json,
                                          FieldReadContext& context) {
  if (!json.is_object() || !json.contains("from") || !json.contains("to")) {
    context.error("a transition is an object with \"from\" and \"to\"");
    return false;
  }
  AnimatorTransition result;
  if (!FieldCodec<std::string>::read(result.from, json["from"], context)) return false;
  if (!FieldCodec<std::string>::read(result.to, json["to"], context)) return false;
  if (json.contains("conditions") && !FieldCodec<std::vector<animation::AnimatorCondition>>::read(
                                         result.conditions, json["conditions"], context)) {
    return false;
  }
  if (json.contains("exitTime")) {
    if (!FieldCodec<float>::read(result.exit_time, json["exitTime"], context)) return false;
    // The key's presence sets the flag, not its value: "exitTime": 0 is still an exit time.
    result.has_exit_time = true;
  }
  if (json.contains("duration") && !FieldCodec<float>::read(result.duration, json["duration"], context))
    return false;
  // Fields left out keep their default of 0 and pass, so one test serves both optional numbers.
  if (!std::isfinite(result.exit_time) || result.exit_time < 0.0f || !std::isfinite(result.duration) ||
      result.duration < 0.0f) {
    context.error("a transition's exit time and duration must be finite and not below 0");
    return false;
  }
  if (!result.has_exit_time && result.conditions.empty()) {
    context.error("a transition needs conditions or an exit time; without either it would fire every frame");
    return false;
  }
  transition = std::move(result);
  return true;
}

Json FieldCodec<AnimatorTransition>::write(const AnimatorTransition& transition) {
  Json out{
      {"from", transition.from},
      {"to", transition.to},
      {"conditions", FieldCodec<std::vector<animation::AnimatorCondition>>::write(transition.conditions)},
      {"duration", transition.duration}};
  // Written only when set, since reading any "exitTime" back, even 0, would turn has_exit_time on.
  if (transition.has_exit_time) out["exitTime"] = transition.exit_time;
  return out;
}

}  // namespace hm::engine
