/*
 * Works out how long a clip lasts and carries clips to and from scene data. Reading fills a local
 * clip and hands it over only once every field is accepted, so a failure leaves the caller's clip
 * as it was. Remapping touches events alone, since curves name their targets by path.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/remap_table.h"

namespace hm::animation {

float AnimationClip::duration() const {
  // A set length wins even over later keys: length 1.0 with an event at 1.2 gives 1.0. With length
  // 0 the same event gives 1.2, and a clip without curves or events lasts 0.
  if (length > 0.0f) return length;
  float last = 0.0f;
  for (const AnimationCurve& curve : curves) last = std::max(last, curve.end_time());
  for (const AnimationEvent& event : events) last = std::max(last, event.time);
  return last;
}

}  // namespace hm::animation

namespace hm::engine {

using animation::AnimationClip;

bool FieldCodec<AnimationClip>::read(AnimationClip& clip, const Json& json, FieldReadContext& context) {
  if (!json.is_object() || !json.contains("name")) {
    context.error("a clip is an object with a \"name\"");
    return false;
  }
  AnimationClip result;
  if (!FieldCodec<std::string>::read(result.name, json["name"], context)) return false;
  if (json.contains("length")) {
    if (!FieldCodec<float>::read(result.length, json["length"], context)) return false;
    // NaN compares false with 0, so the range test alone would let it through.
    if (!std::isfinite(result.length) || result.length < 0.0f) {
      context.error("a clip's length must be finite and not below 0");
      return false;
    }
  }
  if (json.contains("loop") && !FieldCodec<bool>::read(result.loop, json["loop"], context)) return false;
  if (json.contains("curves") &&
      !FieldCodec<std::vector<animation::AnimationCurve>>::read(result.curves, json["curves"], context)) {
    return false;
  }
  if (json.contains("events") &&
      !FieldCodec<std::vector<animation::AnimationEvent>>::read(result.events, json["events"], context)) {
    return false;
  }
  clip = std::move(result);
  return true;
}

Json FieldCodec<AnimationClip>::write(const AnimationClip& clip) {
  // The length is written as stored, not as duration(), so a 0 still means "until the last key or
  // event" when read back.
  return Json{{"name", clip.name},
              {"length", clip.length},
              {"loop", clip.loop},
              {"curves", FieldCodec<std::vector<animation::AnimationCurve>>::write(clip.curves)},
              {"events", FieldCodec<std::vector<animation::AnimationEvent>>::write(clip.events)}};
}

void FieldCodec<AnimationClip>::remap(AnimationClip& clip, const RemapTable& table) {
  FieldCodec<std::vector<animation::AnimationEvent>>::remap(clip.events, table);
}

bool FieldCodec<AnimationClip>::changed_by_remap(const AnimationClip& clip, const RemapTable& table) {
  // This has to look at the same fields as remap(): a handle added elsewhere in the clip would
  // need a check here too. Arguments that are not object handles are passed over.
  for (const animation::AnimationEvent& event : clip.events) {
    const ObjectHandle* object = event.argument.get_if<ObjectHandle>();
    if (object != nullptr && table.object(object->id()) != object->id()) return true;
  }
  return false;
}

}  // namespace hm::engine
