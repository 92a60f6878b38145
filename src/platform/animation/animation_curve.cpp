/*
 * Samples a curve at a given time and carries curves to and from scene data. evaluate() finds the
 * two keys around the time, trying the caller's index from an earlier call before it searches.
 * Both the test of that index and the search rely on ascending key times, which read() enforces.
 */
#include "platform/animation/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace hm::animation {

namespace {

// The order must match the values of CurveProperty: read() casts a position in this table to the
// enum, and write() uses the enum as an index.
constexpr std::string_view kPropertyNames[] = {"position", "rotation", "scale", "active"};

}  // namespace

engine::Vec3 AnimationCurve::evaluate(float time) const {
  std::size_t hint = 0;
  return evaluate(time, hint);
}

// The hint is the index of the first key later than the time, or the key count when there is none;
// a wrong one costs only a search. With keys at 0, 1 and 2, time 0.5 sets it to 1, time 0.7 reuses
// it, and time 1.2 searches and sets it to 2.
engine::Vec3 AnimationCurve::evaluate(float time, std::size_t& hint) const {
  if (keys.empty()) return {};
  // The first key after `time`, as an upper bound search finds it.
  const bool hint_holds = hint <= keys.size() && (hint == keys.size() || time < keys[hint].time) &&
                          (hint == 0 || !(time < keys[hint - 1].time));
  if (!hint_holds) {
    hint = static_cast<std::size_t>(
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const AnimationKey& key) { return t < key.time; }) -
        keys.begin());
  }
  // Outside the keys the curve holds its end values: the first before the first key, the last from
  // the last key on.
  if (hint == 0) return keys.front().value;
  if (hint == keys.size()) return keys.back().value;
  const AnimationKey& from = keys[hint - 1];
  const AnimationKey& to = keys[hint];
  // An on/off value is not blended: with keys 1 at time 0 and 0 at time 2, it stays 1 until time
  // 2.
  if (property == CurveProperty::active) return from.value;
  const float span = to.time - from.time;
  // With keys at 1 and 3, time 1.5 gives (1.5 - 1) / 2 = 0.25 of the way. The fallback keeps a
  // zero span out of the division.
  return engine::lerp(from.value, to.value, span > 0.0f ? (time - from.time) / span : 1.0f);
}

}  // namespace hm::animation

namespace hm::engine {

using animation::AnimationCurve;
using animation::AnimationKey;
using animation::CurveProperty;

bool FieldCodec<AnimationCurve>::read(AnimationCurve& curve, const Json& json, FieldReadContext& context) {
  if (!json.is_object() || !json.contains("property") || !json.contains("keys")) {
    context.error("a curve is an object with \"property\" and \"keys\" (and a \"path\")");
    return false;
  }
  AnimationCurve result;
  if (json.contains("path") && !FieldCodec<std::string>::read(result.path, json["path"], context))
    return false;
  std::string property;
  if (!FieldCodec<std::string>::read(property, json["property"], context)) return false;
  const auto* name =
      std::find(std::begin(animation::kPropertyNames), std::end(animation::kPropertyNames), property);
  if (name == std::end(animation::kPropertyNames)) {
    context.error("a curve's property is \"position\", \"rotation\", \"scale\" or \"active\", not \"" +
                  property + "\"");
    return false;
  }
  result.property = static_cast<CurveProperty>(name - std::begin(animation::kPropertyNames));

  const Json& keys = json["keys"];
  if (!keys.is_array() || keys.empty()) {
    context.error("a curve needs at least one key");
    return false;
  }
  for (const Json& item : keys) {
    if (!item.is_object() || !item.contains("time") || !item.contains("value")) {
      context.error("a key is an object with \"time\" and \"value\"");
      return false;
    }
    AnimationKey key;
    if (!FieldCodec<float>::read(key.time, item["time"], context)) return false;
    // Equal times are accepted and make a step: with two keys at time 1, sampling at 1 takes the
    // later one's value.
    if (!std::isfinite(key.time) || key.time < 0.0f ||
        (!result.keys.empty() && key.time < result.keys.back().time)) {
      context.error("key times must be finite, not below 0 and in ascending order");
      return false;
    }
    // The property is read before the keys because it decides their form: active takes a bool,
    // stored as 1 or 0 in x, and the others take a vector.
    if (result.property == CurveProperty::active) {
      bool active = false;
      if (!FieldCodec<bool>::read(active, item["value"], context)) return false;
      key.value = {active ? 1.0f : 0.0f, 0.0f, 0.0f};
    } else if (!FieldCodec<Vec3>::read(key.value, item["value"], context)) {
      return false;
    }
    result.keys.push_back(key);
  }
  curve = std::move(result);
  return true;
}

Json FieldCodec<AnimationCurve>::write(const AnimationCurve& curve) {
  Json keys = Json::array();
  for (const AnimationKey& key : curve.keys) {
    keys.push_back({{"time", key.time},
                    {"value", curve.property == CurveProperty::active ? Json(key.value.x != 0.0f)
                                                                      : FieldCodec<Vec3>::write(key.value)}});
  }
  return Json{{"path", curve.path},
              {"property", std::string(animation::kPropertyNames[static_cast<int>(curve.property)])},
              {"keys", keys}};
}

}  // namespace hm::engine
