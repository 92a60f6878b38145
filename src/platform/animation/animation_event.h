#pragma once
// A call made when a clip passes a time: the named operation runs on every component of the animated
// object that has it, as a message does, with the event's argument.
//
// Scene data: {"time": 0.5, "operation": "WastedSetActive"} with an optional "argument": a number, true
// or false, a text, or {"object": <reference>} for an object.

#include <string>

#include "platform/engine/field_codec.h"
#include "platform/engine/value.h"

namespace hm::animation {

struct AnimationEvent {
  float time = 0.0f;       // seconds into the clip
  std::string operation;   // a registered operation name
  engine::Value argument;  // none, int, float, bool, text or object
};

}  // namespace hm::animation

template <>
struct hm::engine::FieldCodec<hm::animation::AnimationEvent> {
  static bool read(hm::animation::AnimationEvent& event, const Json& json, FieldReadContext& context);
  static Json write(const hm::animation::AnimationEvent& event);
  static void remap(hm::animation::AnimationEvent& event, const RemapTable& table);
};
