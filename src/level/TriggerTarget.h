#pragma once
// What a mission trigger acts on: either a scene object or one component of an object. Scene data
// writes {"ref": "id"} for the object and {"ref": "id", "component": "TypeName"} for a component.

#include "platform/engine/field_codec.h"
#include "platform/engine/handle.h"

namespace hm::game {

struct TriggerTarget {
  engine::ObjectHandle object;                  // set when the reference names an object
  engine::Handle<engine::Component> behaviour;  // set when it names a component

  bool empty() const { return !object && !behaviour; }
};

}  // namespace hm::game

template <>
struct hm::engine::FieldCodec<hm::game::TriggerTarget> {
  static bool read(hm::game::TriggerTarget& target, const Json& json, FieldReadContext& context);
  static Json write(const hm::game::TriggerTarget& target);
  static void remap(hm::game::TriggerTarget& target, const RemapTable& table);
};
