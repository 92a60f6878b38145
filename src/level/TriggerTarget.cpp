/*
 * Reads, writes and remaps a trigger's target, with the "component" key deciding which kind of
 * reference is read.
 */
#include "level/TriggerTarget.h"

#include "platform/engine/type_key.h"

namespace hm::engine {

using game::TriggerTarget;

// Works on a local result and copies it over on success, so a failed read leaves the target
// unchanged. A component that does not resolve is a failure, with no fallback to the object.
bool FieldCodec<TriggerTarget>::read(TriggerTarget& target, const Json& json, FieldReadContext& context) {
  TriggerTarget result;
  if (json.is_object() && json.contains("component")) {
    result.behaviour = context.resolve_component(json, type_key_of<Component>());
    if (!result.behaviour) return false;
  } else if (!FieldCodec<ObjectHandle>::read(result.object, json, context)) {
    return false;
  }
  target = result;
  return true;
}

Json FieldCodec<TriggerTarget>::write(const TriggerTarget& target) {
  if (target.behaviour) return write_component_reference(target.behaviour.id());
  return FieldCodec<ObjectHandle>::write(target.object);
}

void FieldCodec<TriggerTarget>::remap(TriggerTarget& target, const RemapTable& table) {
  FieldCodec<ObjectHandle>::remap(target.object, table);
  target.behaviour = Handle<Component>::from_slot(table.component(target.behaviour.id()));
}

}  // namespace hm::engine
