#pragma once
// A call bound in scene data: a control's press, a slider's change, an animation event, one entry of
// an on-death event list. It names a target component, one of its registered operations and what to
// pass: one argument (int, float, bool, string, enum, object or component reference, 3-vector or
// asset), or for an operation of several parameters the list of all of them. The one object-level
// operation is "SetActive" (bool), which targets the object itself.
//
//   {"target": {"ref": "hud", "component": "GamePlayHud"}, "operation": "ChatLevelComplete"}
//   {"target": {"ref": "hud"}, "operation": "FinalPositionArrived", "argument": 2}
//   {"target": {"ref": "shop"}, "operation": "PlaySound", "argument": {"asset": "sounds/coin.wav"}}
//   {"target": {"ref": "zombie"}, "operation": "InstantiatePart", "arguments": [{"ref": "arm"}, {"ref":
//   "hand"}]}
//
// Without a "component" the target is the first component of the object that has the operation.
// A list of bindings (std::vector<Binding>) is an event list; firing it runs each entry in order.

#include <string>
#include <vector>

#include "platform/engine/field_codec.h"
#include "platform/engine/value.h"

namespace hm::engine {

class Binding {
 public:
  Binding() = default;
  // A call of `operation` on `target` with `argument`.
  Binding(Handle<Component> target, std::string operation, Value argument = {});
  // A call of an operation of two or more parameters with all its arguments, in order.
  Binding(Handle<Component> target, std::string operation, std::vector<Value> arguments);
  // The object-level SetActive(active) on `object`.
  static Binding set_active(ObjectHandle object, bool active);

  // Runs the call. False when the target is gone, the operation is unknown or the argument does not
  // fit; a gone target is quietly skipped, as any missing scene reference is.
  bool invoke() const;

  ObjectHandle object() const { return object_; }
  Handle<Component> target() const { return target_; }  // empty for SetActive
  const std::string& operation() const { return operation_; }
  const Value& argument() const { return argument_; }                 // none for several arguments
  const std::vector<Value>& arguments() const { return arguments_; }  // empty for one or none

  // Points the target and any reference argument into a clone.
  void remap(const RemapTable& table);

 private:
  ObjectHandle object_;
  Handle<Component> target_;
  std::string operation_;
  Value argument_;
  std::vector<Value> arguments_;
};

// Runs every binding of an event list in order; returns how many ran.
int invoke_all(const std::vector<Binding>& bindings);

template <>
struct FieldCodec<Binding> {
  static bool read(Binding& binding, const Json& json, FieldReadContext& context);
  static Json write(const Binding& binding);
  static void remap(Binding& binding, const RemapTable& table) { binding.remap(table); }
  static int fire(const Binding& binding) { return binding.invoke() ? 1 : 0; }
};

}  // namespace hm::engine
