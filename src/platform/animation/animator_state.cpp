/*
 * Converts one animator state between scene JSON and its struct. Reading works on a local copy
 * that replaces the caller's state only after the checks have passed, so a refused entry leaves
 * the old state untouched.
 */
#include "platform/animation/animator_state.h"

#include <cmath>

namespace hm::engine {

using animation::AnimatorState;

bool FieldCodec<AnimatorState>::read(AnimatorState& state, const Json& json, FieldReadContext& context) {
  if (!json.is_object() || !json.contains("name")) {
    context.error("a state is an object with a \"name\"");
    return false;
  }
  AnimatorState result;
  if (!FieldCodec<std::string>::read(result.name, json["name"], context)) return false;
  // "any" stands for every state in a transition's "from", so a state of that name could not be
  // told apart from it.
  if (result.name.empty() || result.name == "any") {
    context.error("a state needs a name other than \"any\"");
    return false;
  }
  if (json.contains("clip") && !FieldCodec<std::string>::read(result.clip, json["clip"], context))
    return false;
  if (json.contains("speed")) {
    if (!FieldCodec<float>::read(result.speed, json["speed"], context)) return false;
    // NaN compares false with 0, so the range test alone would let it through.
    if (!std::isfinite(result.speed) || result.speed < 0.0f) {
      context.error("a state's speed must be finite and not below 0");
      return false;
    }
  }
  state = std::move(result);
  return true;
}

Json FieldCodec<AnimatorState>::write(const AnimatorState& state) {
  return Json{{"name", state.name}, {"clip", state.clip}, {"speed", state.speed}};
}

}  // namespace hm::engine
