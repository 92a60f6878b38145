#pragma once
// A state of an animator controller: the clip it plays and how fast.
//
// Scene data: {"name": "Walk", "clip": "WalkCycle", "speed": 1.0}; "clip" may be left out (the state
// plays nothing) and "speed" defaults to 1.

#include <string>

#include "platform/engine/field_codec.h"

namespace hm::animation {

struct AnimatorState {
  std::string name;    // "any" is reserved for transitions from every state
  std::string clip;    // a clip of the same animator; empty: none
  float speed = 1.0f;  // clip seconds per second of game time; not below 0
};

}  // namespace hm::animation

template <>
struct hm::engine::FieldCodec<hm::animation::AnimatorState> {
  static bool read(hm::animation::AnimatorState& state, const Json& json, FieldReadContext& context);
  static Json write(const hm::animation::AnimatorState& state);
  static void remap(hm::animation::AnimatorState&, const RemapTable&) {}
  static bool changed_by_remap(const hm::animation::AnimatorState&, const RemapTable&) { return false; }
};
