#pragma once
// One animated property of one object below the animated one: its local position, rotation (Euler
// degrees), scale, or active flag, keyed at clip times. Vector keys are interpolated linearly; the
// active flag steps (each key holds until the next).
//
// Scene data: {"path": "Door/Hinge", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, ...]}
// with "value": true/false for "active". An empty path animates the animated object itself.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/field_codec.h"
#include "platform/engine/math.h"

namespace hm::animation {

enum class CurveProperty { position, rotation, scale, active };

struct AnimationKey {
  float time = 0.0f;   // seconds into the clip
  engine::Vec3 value;  // position or scale in local units, rotation in degrees; active: x is 1 or 0
};

struct AnimationCurve {
  std::string path;  // below the animated object, names separated by '/'
  CurveProperty property = CurveProperty::position;
  std::vector<AnimationKey> keys;  // in ascending time, at least one

  // The value at `time` seconds: held before the first key and after the last.
  engine::Vec3 evaluate(float time) const;
  // The same, starting from `hint`, the index of the first key after the time of the last call (a
  // playing clip's time moves on a little each frame): the hint is checked, then moved on.
  engine::Vec3 evaluate(float time, std::size_t& hint) const;
  float end_time() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace hm::animation

template <>
struct hm::engine::FieldCodec<hm::animation::AnimationCurve> {
  static bool read(hm::animation::AnimationCurve& curve, const Json& json, FieldReadContext& context);
  static Json write(const hm::animation::AnimationCurve& curve);
  static void remap(hm::animation::AnimationCurve&, const RemapTable&) {}
};
