/*
 * Reads a bound call from JSON, runs it, writes it back and redirects it into a clone. Reading
 * resolves the target first, because the operation found on that component's type decides how many
 * arguments are expected and of which kinds. A call of at most one parameter keeps its value in
 * argument_, a longer one in arguments_, and invoke() chooses between them by the operation's
 * parameter count. SetActive stands apart: it has no component target, so an empty target_ id
 * leads to the object instead.
 */
#include "platform/engine/binding.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

namespace hm::engine {
namespace {

// For a target without a "component" key, reading tests for this name before it searches the
// components, so it wins over a component operation of the same name.
constexpr std::string_view kSetActive = "SetActive";

// Null both for a type that is not in the registry and for a name the type does not have.
const OperationInfo* find_operation(const Component& component, std::string_view name) {
  const TypeInfo* info = component.type_info();
  return info != nullptr ? info->find_operation(name) : nullptr;
}

// The argument of a bound call, read by the kind the operation takes (and an asset's by its type).
bool read_argument(const Json* json, ValueKind kind, TypeKey asset_type, Value& out,
                   FieldReadContext& context) {
  const std::string kind_name(value_kind_name(kind));
  // A null pointer means the key is absent, which differs from a JSON null. An operation without
  // parameters refuses even "argument": null.
  if (kind == ValueKind::none) {
    if (json != nullptr) {
      context.error("the operation takes no argument");
      return false;
    }
    out = {};
    return true;
  }
  if (json == nullptr) {
    context.error("the operation needs an argument (" + kind_name + ")");
    return false;
  }
  // A break leads to the shared wrong-kind error after the switch; cases that return false
  // themselves skip that message.
  switch (kind) {
    case ValueKind::integer:
      if (!json->is_number_integer()) break;
      out = json->get<int>();
      return true;
    case ValueKind::real:
      // Whole numbers are accepted here too: 2 fits both an integer and a real parameter, while
      // 2.0 fits only a real one.
      if (!json->is_number()) break;
      out = json->get<float>();
      return true;
    case ValueKind::boolean:
      if (!json->is_boolean()) break;
      out = json->get<bool>();
      return true;
    case ValueKind::text:
      if (!json->is_string()) break;
      out = json->get<std::string>();
      return true;
    case ValueKind::enumeration:
      if (!json->is_number_integer()) break;
      // Wrapped so that the value stays distinct from a plain int when it is later asked for by
      // type.
      out = EnumValue{json->get<int>()};
      return true;
    case ValueKind::object: {
      // A JSON null is a deliberate empty reference and succeeds. A reference that resolves to
      // nothing gives a null id and fails below.
      if (json->is_null()) {
        out = ObjectHandle();
        return true;
      }
      const ObjectHandle object = context.resolve_object(*json);
      out = object;
      return !object.id().is_null();
    }
    case ValueKind::component: {
      if (json->is_null()) {
        out = Handle<Component>();
        return true;
      }
      if (!json->is_object() || !json->contains("component")) {
        context.error("a component argument is written {\"ref\": \"id\", \"component\": \"Type\"}");
        return false;
      }
      const Handle<Component> component = context.resolve_component(*json, type_key_of<Component>());
      out = component;
      return !component.id().is_null();
    }
    case ValueKind::vector3: {
      Vec3 vector;
      // Fills x, y and z through a pointer to x, so Vec3 must keep them as adjacent floats in that
      // order.
      if (!read_floats(&vector.x, 3, *json, context)) return false;
      out = vector;
      return true;
    }
    case ValueKind::asset: {
      if (json->is_null()) {
        // An empty asset still carries its expected type; write_argument() turns the empty path
        // back into a JSON null.
        out = AssetValue{{}, asset_type, nullptr};
        return true;
      }
      auto loaded = context.resolve_asset(*json, asset_type);
      if (!loaded) return false;
      out = AssetValue{std::move(loaded->path), asset_type, std::move(loaded->data)};
      return true;
    }
    case ValueKind::none:
      break;
  }
  context.error("the argument must be " + kind_name + " for this operation");
  return false;
}

// One parameter or none: "argument". Two or more: "arguments", a list of exactly that many.
bool read_arguments(const Json& json, const OperationInfo& op, Value& single, std::vector<Value>& several,
                    FieldReadContext& context) {
  // Indexing a const Json requires the key to exist, hence the contains() tests first.
  const Json* argument = json.contains("argument") ? &json["argument"] : nullptr;
  const Json* list = json.contains("arguments") ? &json["arguments"] : nullptr;
  const std::size_t count = op.parameters.size();
  if (count <= 1) {
    if (list != nullptr) {
      context.error("the operation takes " + std::string(count == 0 ? "no argument" : "one argument") +
                    "; a list of 'arguments' is for operations of several");
      return false;
    }
    // asset_types is read only when there is one parameter, as the list may have no front element
    // otherwise.
    return read_argument(argument, op.argument, count == 1 ? op.asset_types.front() : nullptr, single,
                         context);
  }
  // The count must match exactly: for two parameters, a list of one or three entries is refused,
  // and so is a single "argument".
  if (argument != nullptr || list == nullptr || !list->is_array() || list->size() != count) {
    context.error("the operation takes " + std::to_string(count) +
                  " arguments, written \"arguments\": [...] with " + std::to_string(count) + " entries");
    return false;
  }
  several.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The first bad entry ends the read. The partly filled list is then dropped by read_into().
    if (!read_argument(&(*list)[i], op.parameters[i], op.asset_types[i], several[i], context)) return false;
  }
  return true;
}

// The type held by the value picks the JSON form; a value holding none of these types becomes a
// JSON null.
Json write_argument(const Value& value) {
  if (const int* i = value.get_if<int>()) return *i;
  if (const float* f = value.get_if<float>()) return *f;
  if (const bool* b = value.get_if<bool>()) return *b;
  if (const std::string* s = value.get_if<std::string>()) return *s;
  if (const EnumValue* e = value.get_if<EnumValue>()) return e->value;
  if (const ObjectHandle* h = value.get_if<ObjectHandle>()) return FieldCodec<ObjectHandle>::write(*h);
  if (const Handle<Component>* h = value.get_if<Handle<Component>>())
    return write_component_reference(h->id());
  if (const Vec3* v = value.get_if<Vec3>()) return Json::array({v->x, v->y, v->z});
  if (const AssetValue* a = value.get_if<AssetValue>())
    return a->path.empty() ? Json() : Json{{"asset", a->path}};
  return Json();
}

// Only object and component references change; numbers, texts, vectors and assets mean the same in
// a clone.
void remap_value(Value& value, const RemapTable& table) {
  if (ObjectHandle* h = value.get_if<ObjectHandle>()) *h = ObjectHandle(table.object(h->id()));
  if (Handle<Component>* h = value.get_if<Handle<Component>>()) {
    *h = Handle<Component>::from_slot(table.component(h->id()));
  }
}

}  // namespace

Binding::Binding(Handle<Component> target, std::string operation, Value argument)
    : target_(target), operation_(std::move(operation)), argument_(std::move(argument)) {
  // object_ is filled only if the target resolves now, so bind after the component has its slot.
  if (const Component* component = target_.get()) object_ = component->object_handle();
}

// Leaves argument_ as none. invoke() reads this list only for operations of two or more
// parameters, so a one-entry list would not reach a one-parameter operation.
Binding::Binding(Handle<Component> target, std::string operation, std::vector<Value> arguments)
    : target_(target), operation_(std::move(operation)), arguments_(std::move(arguments)) {
  if (const Component* component = target_.get()) object_ = component->object_handle();
}

// target_ stays empty, which is what sends invoke() and write() down the object path.
Binding Binding::set_active(ObjectHandle object, bool active) {
  Binding binding;
  binding.object_ = object;
  binding.operation_ = kSetActive;
  binding.argument_ = active;
  return binding;
}

bool Binding::invoke() const {
  // The test is on the id, not on whether it resolves: a component that is gone but still has an
  // id takes the path below and returns false. A default-constructed Binding comes in here and
  // fails, as its operation is empty.
  if (target_.id().is_null()) {
    GameObject* object = object_.get();
    const bool* active = argument_.get_if<bool>();
    if (object == nullptr || operation_ != kSetActive || active == nullptr) return false;
    object->set_active(*active);
    return true;
  }
  Component* component = target_.get();
  if (component == nullptr || component->destroyed_pending()) return false;
  const OperationInfo* op = find_operation(*component, operation_);
  if (op == nullptr) return false;
  // Must split at the same count as read_arguments(), which decides where the values were stored.
  if (op->parameters.size() <= 1) return op->invoke(component, argument_);
  Value ignored;
  return op->call(component, arguments_, ignored);
}

void Binding::remap(const RemapTable& table) {
  object_ = ObjectHandle(table.object(object_.id()));
  // from_slot() keeps the id only if a component resolves there, so the clone's components must
  // exist before this runs.
  target_ = Handle<Component>::from_slot(table.component(target_.id()));
  remap_value(argument_, table);
  for (Value& value : arguments_) remap_value(value, table);
}

// A binding that fails does not stop the later ones: with three entries and the middle target
// gone, the result is 2. The called operations must not resize this list while it is being
// iterated.
int invoke_all(const std::vector<Binding>& bindings) {
  int ran = 0;
  for (const Binding& binding : bindings) ran += binding.invoke() ? 1 : 0;
  return ran;
}

namespace {

// The binding is assigned only after the arguments were read, so a failed read leaves it as it
// was.
bool read_into(Binding& binding, const Json& json, const OperationInfo& op, Handle<Component> target,
               const std::string& operation, FieldReadContext& context) {
  Value single;
  std::vector<Value> several;
  if (!read_arguments(json, op, single, several, context)) return false;
  binding = several.empty() ? Binding(target, operation, std::move(single))
                            : Binding(target, operation, std::move(several));
  return true;
}

}  // namespace

bool FieldCodec<Binding>::read(Binding& binding, const Json& json, FieldReadContext& context) {
  if (!json.is_object() || !json.contains("target") || !json.contains("operation")) {
    context.error(
        "a binding is written {\"target\": {\"ref\": \"id\"}, \"operation\": \"Name\", \"argument\": ...}");
    return false;
  }
  // Unknown keys are refused so that a misspelt "argument" is reported under its own name.
  for (const auto& [key, value] : json.items()) {
    if (key != "target" && key != "operation" && key != "argument" && key != "arguments") {
      context.error("a binding has no key '" + key + "'");
      return false;
    }
  }
  const Json& target = json["target"];
  if (!json["operation"].is_string()) {
    context.error("the operation of a binding is a text");
    return false;
  }
  const std::string operation = json["operation"].get<std::string>();
  const Json* argument = json.contains("argument") ? &json["argument"] : nullptr;
  const bool names_component = target.is_object() && target.contains("component");

  if (!names_component) {
    const ObjectHandle object = context.resolve_object(target);
    const GameObject* resolved = object.get();
    if (resolved == nullptr) return false;
    if (operation == kSetActive) {
      Value active;
      if (!read_argument(argument, ValueKind::boolean, nullptr, active, context)) return false;
      const bool* flag = active.get_if<bool>();
      if (flag == nullptr) return false;
      binding = Binding::set_active(object, *flag);
      return true;
    }
    // The first component that has the operation is final: if its arguments do not fit, the read
    // fails without trying the next one. The handle then pins the binding to that component.
    for (const auto& component : resolved->components()) {
      const OperationInfo* op = find_operation(*component, operation);
      if (op == nullptr) continue;
      return read_into(binding, json, *op, Handle<Component>(component.get()), operation, context);
    }
    context.error("no component of '" + resolved->name() + "' has an operation '" + operation + "'");
    return false;
  }

  const Handle<Component> component = context.resolve_component(target, type_key_of<Component>());
  const Component* resolved = component.get();
  if (resolved == nullptr) return false;
  const OperationInfo* op = find_operation(*resolved, operation);
  if (op == nullptr) {
    context.error("the component " + resolved->type_info()->name + " has no operation '" + operation + "'");
    return false;
  }
  return read_into(binding, json, *op, component, operation, context);
}

Json FieldCodec<Binding>::write(const Binding& binding) {
  Json out = Json::object();
  // A binding read from an object-only target is written as a component reference, because reading
  // stored the component it found.
  out["target"] = binding.target().id().is_null() ? FieldCodec<ObjectHandle>::write(binding.object())
                                                  : write_component_reference(binding.target().id());
  out["operation"] = binding.operation();
  // The key is left out for a none value, since reading refuses any "argument" for an operation
  // without parameters.
  if (!binding.argument().is_none()) out["argument"] = write_argument(binding.argument());
  if (!binding.arguments().empty()) {
    Json list = Json::array();
    for (const Value& value : binding.arguments()) list.push_back(write_argument(value));
    out["arguments"] = std::move(list);
  }
  return out;
}

}  // namespace hm::engine
