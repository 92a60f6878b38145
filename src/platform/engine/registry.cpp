/*
 * Keeps one description for each registered type key and finds it by key or by name. types_ owns
 * the descriptions on the heap, so the pointers in both maps and the reference a TypeBuilder holds
 * stay valid while the vector grows. The finders return null when nothing matches.
 */
#include "platform/engine/registry.h"

#include "platform/engine/log.h"

namespace hm::engine {

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

TypeInfo& Registry::add(std::string name, TypeKey key) {
  if (auto it = by_key_.find(key); it != by_key_.end()) {
    // Registering again (tests, a second start-up) starts the description afresh.
    TypeInfo& info = *it->second;
    // The type may come back under another name, so the old one is dropped or it would still lead
    // here.
    by_name_.erase(info.name);
    info = TypeInfo{};
    info.name = name;
    info.key = key;
    by_name_[std::move(name)] = &info;
    return info;
  }
  // A clash is only logged: the later type takes the name, and the earlier one is still found by
  // its key.
  if (by_name_.count(name) != 0) Log::error("Two types are registered as \"" + name + "\"");
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->key = key;
  TypeInfo& ref = *info;
  types_.push_back(std::move(info));
  by_name_[std::move(name)] = &ref;
  by_key_[key] = &ref;
  return ref;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(TypeKey key) const {
  auto it = by_key_.find(key);
  return it == by_key_.end() ? nullptr : it->second;
}

bool Registry::has_operation_named(std::string_view operation_name) const {
  for (const auto& type : types_) {
    if (type->find_operation(operation_name) != nullptr) return true;
  }
  return false;
}

const FieldInfo* TypeInfo::find_field(std::string_view field_name) const {
  for (const FieldInfo& field : fields) {
    if (field.name == field_name) return &field;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::find_operation(std::string_view operation_name) const {
  for (const OperationInfo& op : operations) {
    if (op.name == operation_name) return &op;
  }
  return nullptr;
}

}  // namespace hm::engine
