// Steps that act on the scene as a player, a control or the physics would:
//   call Type.Operation [on SELECTOR] [ARGUMENT]   an operation, or a static operation of a class
//   fire Type.field [on SELECTOR]                  the bindings of a control or an event list
//   set Type.field [on SELECTOR] JSON              a field, written as in scene files
//   place SELECTOR X Y Z                           an object at a world position, in units
//   trigger enter|stay|exit TRIGGER OTHER          OTHER entering, staying in or leaving TRIGGER's volume

#include "platform/engine/contact.h"
#include "platform/scenario/scenario_context.h"
#include "platform/scenario/scenario_steps.h"
#include "platform/scenario/world_field_context.h"

namespace hm::scenario {
namespace {

using engine::Component;
using engine::GameObject;
using engine::Value;
using engine::ValueKind;

// The argument word of a call, read by the kind the operation takes.
std::optional<Value> read_argument(const ScenarioContext& context, ValueKind kind, const std::string* word,
                                   std::string& why) {
  if (kind == ValueKind::none) {
    if (word != nullptr) why = "the operation takes no argument";
    return word == nullptr ? std::optional<Value>(Value()) : std::nullopt;
  }
  if (word == nullptr) {
    why = "the operation needs an argument (" + std::string(engine::value_kind_name(kind)) + ")";
    return std::nullopt;
  }
  switch (kind) {
    case ValueKind::integer:
    case ValueKind::enumeration:
      if (auto v = parse_integer(*word)) {
        const int i = static_cast<int>(*v);
        return kind == ValueKind::integer ? Value(i) : Value(engine::EnumValue{i});
      }
      break;
    case ValueKind::real:
      if (auto v = parse_float(*word)) return Value(*v);
      break;
    case ValueKind::boolean:
      if (auto v = parse_bool(*word)) return Value(*v);
      break;
    case ValueKind::text:
      return Value(*word);
    case ValueKind::object: {
      GameObject* object = context.find_object(*word, why);
      if (object == nullptr) return std::nullopt;
      return Value(object->handle());
    }
    case ValueKind::component: {
      // "Type" for the first active one, "Type@SELECTOR" for the one on that object.
      const std::size_t at = word->find('@');
      const engine::TypeInfo* type = engine::Registry::instance().find(word->substr(0, at));
      if (type == nullptr) {
        why = "'" + word->substr(0, at) + "' is not a registered type";
        return std::nullopt;
      }
      Component* component = context.find_component(
          *type, at == std::string::npos ? std::string_view() : std::string_view(*word).substr(at + 1), why);
      if (component == nullptr) return std::nullopt;
      return Value(engine::Handle<Component>(component));
    }
    case ValueKind::none:
      break;
  }
  why = "'" + *word + "' is not " + std::string(engine::value_kind_name(kind));
  return std::nullopt;
}

StepOutcome call(ScenarioContext& context, const ScenarioStep& step) {
  std::string why;
  const auto member = step.words.size() >= 2 ? context.parse_member(step.words[1], why) : std::nullopt;
  if (!member)
    return StepOutcome::fail(why.empty() ? "expected: call Type.Operation [on SELECTOR] [ARGUMENT]" : why);
  const MemberTarget target = read_member_target(step, 1);
  if (step.words.size() > target.next + 1) return StepOutcome::fail("a call takes at most one argument");
  const engine::OperationInfo* op = member->type->find_operation(member->name);
  if (op == nullptr)
    return StepOutcome::fail(member->type->name + " has no operation '" + member->name + "'");
  const std::string* word = step.words.size() > target.next ? &step.words[target.next] : nullptr;
  const auto argument = read_argument(context, op->argument, word, why);
  if (!argument) return StepOutcome::fail(why);
  Component* self = nullptr;
  if (!op->is_static) {
    self = context.find_component(*member->type, target.selector, why);
    if (self == nullptr) return StepOutcome::fail(why);
  }
  if (!op->invoke(self, *argument)) return StepOutcome::fail("the argument does not fit " + member->name);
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
