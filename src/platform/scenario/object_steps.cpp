// Steps that act on the scene as a player, a control or the physics would:
//   call Type.Operation [on SELECTOR] [ARGUMENT...] an operation, or a static operation of a class
//   fire Type.field [on SELECTOR]                  the bindings of a control or an event list
//   set Type.field [on SELECTOR] JSON              a field, written as in scene files
//   place SELECTOR X Y Z                           an object at a world position, in units
//   trigger enter|stay|exit TRIGGER OTHER          OTHER entering, staying in or leaving TRIGGER's volume

#include "platform/engine/contact.h"
#include "platform/scenario/operation_call.h"
#include "platform/scenario/scenario_context.h"
#include "platform/scenario/scenario_steps.h"
#include "platform/scenario/world_field_context.h"

namespace hm::scenario {
namespace {

using engine::Component;
using engine::GameObject;

StepOutcome call(ScenarioContext& context, const ScenarioStep& step) {
  std::string why;
  const auto call = prepare_call(context, step, 1, step.words.size(), why);
  if (!call) return StepOutcome::fail(why);
  engine::Value result;
  if (!call->operation->call(call->self, call->arguments, result))
    return StepOutcome::fail("the arguments do not fit " + call->operation->name);
  return StepOutcome::pass();
}

StepOutcome fire(ScenarioContext& context, const ScenarioStep& step) {
  std::string why;
  const auto member = step.words.size() >= 2 ? context.parse_member(step.words[1], why) : std::nullopt;
  if (!member) return StepOutcome::fail(why.empty() ? "expected: fire Type.field [on SELECTOR]" : why);
  const MemberTarget target = read_member_target(step, 1);
  const engine::FieldInfo* field = member->type->find_field(member->name);
  if (field == nullptr || !field->ops.fire)
    return StepOutcome::fail(member->type->name + " has no binding field '" + member->name + "'");
  Component* component = context.find_component(*member->type, target.selector, why);
  if (component == nullptr) return StepOutcome::fail(why);
  field->ops.fire(*component);
  return StepOutcome::pass();
}

StepOutcome set(ScenarioContext& context, const ScenarioStep& step) {
  std::string why;
  const auto member = step.words.size() >= 2 ? context.parse_member(step.words[1], why) : std::nullopt;
  if (!member) return StepOutcome::fail(why.empty() ? "expected: set Type.field [on SELECTOR] JSON" : why);
  const MemberTarget target = read_member_target(step, 1);
  const engine::FieldInfo* field = member->type->find_field(member->name);
  if (field == nullptr) return StepOutcome::fail(member->type->name + " has no field '" + member->name + "'");
  const engine::Json value = engine::Json::parse(step.rest_from(target.next), nullptr, false);
  if (value.is_discarded()) return StepOutcome::fail("the value is not JSON");
  Component* component = context.find_component(*member->type, target.selector, why);
  if (component == nullptr) return StepOutcome::fail(why);
  WorldFieldContext reader(context);
  if (!field->ops.read(*component, value, reader)) {
    return StepOutcome::fail(reader.problem().empty() ? "the value does not fit the field"
                                                      : reader.problem());
  }
  return StepOutcome::pass();
}

StepOutcome place(ScenarioContext& context, const ScenarioStep& step) {
  if (step.words.size() != 5) return StepOutcome::fail("expected: place SELECTOR X Y Z");
  const auto x = parse_float(step.words[2]);
  const auto y = parse_float(step.words[3]);
  const auto z = parse_float(step.words[4]);
  if (!x || !y || !z) return StepOutcome::fail("the position needs three numbers");
  std::string why;
  GameObject* object = context.find_object(step.words[1], why);
  if (object == nullptr) return StepOutcome::fail(why);
  object->transform().set_position({*x, *y, *z});
  return StepOutcome::pass();
}

// Delivers one contact callback to the live components of `object`, about `other`.
void deliver(GameObject& object, GameObject& other, const std::string& phase) {
  engine::Contact contact;
  contact.object = other.handle();
  const engine::ObjectHandle self = object.handle();
  for (std::size_t i = 0; i < object.components().size() && self.get() != nullptr; ++i) {
    Component& component = *object.components()[i];
    if (!component.is_active_and_enabled()) continue;
    if (phase == "enter") component.on_trigger_enter(contact);
    if (phase == "stay") component.on_trigger_stay(contact);
    if (phase == "exit") component.on_trigger_exit(contact);
  }
}

StepOutcome trigger(ScenarioContext& context, const ScenarioStep& step) {
  const auto& w = step.words;
  if (w.size() != 4 || (w[1] != "enter" && w[1] != "stay" && w[1] != "exit")) {
    return StepOutcome::fail("expected: trigger enter|stay|exit TRIGGER OTHER");
  }
  std::string why;
  GameObject* volume = context.find_object(w[2], why);
  GameObject* other = volume != nullptr ? context.find_object(w[3], why) : nullptr;
  if (volume == nullptr || other == nullptr) return StepOutcome::fail(why);
  // Both parties hear of the contact, the volume first, as the physics delivers it.
  const engine::ObjectHandle volume_handle = volume->handle();
  const engine::ObjectHandle other_handle = other->handle();
  deliver(*volume, *other, w[1]);
  GameObject* other_now = other_handle.get();
  GameObject* volume_now = volume_handle.get();
  if (other_now != nullptr && volume_now != nullptr) deliver(*other_now, *volume_now, w[1]);
  return StepOutcome::pass();
}

}  // namespace

void add_object_steps(ScenarioSteps& steps) {
  steps.add("call", call);
  steps.add("fire", fire);
  steps.add("set", set);
  steps.add("place", place);
  steps.add("trigger", trigger);
}

}  // namespace hm::scenario
