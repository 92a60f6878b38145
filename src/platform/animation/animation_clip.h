#pragma once
// A named clip: curves that key objects below the animated one, events at clip times, a length and
// whether it loops.
//
// Scene data: {"name": "Open", "length": 1.0, "loop": false, "curves": [...], "events": [...]}.
// Without a length (or with 0) the clip lasts until its last key or event.

#include <string>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/animation/animation_event.h"
#include "platform/engine/field_codec.h"

namespace hm::animation {

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds; 0: until the last key or event
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;

  float duration() const;  // seconds: `length`, or the last key or event time
};

}  // namespace hm::animation

template <>
struct hm::engine::FieldCodec<hm::animation::AnimationClip> {
  static bool read(hm::animation::AnimationClip& clip, const Json& json, FieldReadContext& context);
  static Json write(const hm::animation::AnimationClip& clip);
  static void remap(hm::animation::AnimationClip& clip, const RemapTable& table);
  // Whether remap would change the clip: an event argument names an object of the copied subtree.
  static bool changed_by_remap(const hm::animation::AnimationClip& clip, const RemapTable& table);
};
