#pragma once
// The reflection registry: every component type registers its name, its fields (for scene data and
// cloning) and the operations that may be called by name. Classes with only static operations
// register the same way. Controls, animation events, event lists, messages, delayed calls and
// scenarios all call through here.
//
//   registry.component<LevelController>("LevelController")
//       .field("maxZombies", &LevelController::maxZombies)
//       .operation("EnemyKilled", &LevelController::EnemyKilled);

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/operation_binder.h"
#include "platform/engine/reference_check.h"
#include "platform/engine/type_key.h"
#include "platform/engine/value.h"

namespace hm::engine {

struct FieldInfo {
  std::string name;
  FieldCodecOps ops;
};

struct TypeInfo {
  std::string name;
  TypeKey key = nullptr;
  bool is_static_class = false;
  std::unique_ptr<Component> (*create)() = nullptr;
  std::uint8_t callbacks = 0;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // The component turns, moves or scales its object by itself, so the object is never still scenery
  // (baked lighting leaves it out).
  bool moves_its_object = false;
  // Checks the component's name and list references for the asset check; empty for most types.
  std::function<void(const Component&, ReferenceCheck&)> check_references;
  // Runs on each copy a clone makes, after its fields are copied, with the component it copies;
  // empty for most types.
  std::function<void(const Component& source, Component& copy)> after_copy;

  const FieldInfo* find_field(std::string_view field_name) const;
  const OperationInfo* find_operation(std::string_view operation_name) const;
};

template <class T>
class TypeBuilder;

class Registry {
 public:
  static Registry& instance();

  template <class T>
  TypeBuilder<T> component(std::string name);
  // A class with only static operations; T is only used as its identity.
  template <class T>
  TypeBuilder<T> static_class(std::string name);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(TypeKey key) const;
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

  // Whether any registered type has an operation of this name (messages and animation events name an
  // operation alone, without a type).
  bool has_operation_named(std::string_view operation_name) const;
  // While set, scene data that names an operation alone must name a registered one. The asset check
  // sets it; the game itself stays lenient, and a message nobody hears is only a warning.
  void set_strict_operation_names(bool strict) { strict_operation_names_ = strict; }
  bool strict_operation_names() const { return strict_operation_names_; }
  // While set, every file built runs the reference checks of the components it lists (the asset
  // check sets it; a game load does not pay for them).
  void set_checking_references(bool checking) { checking_references_ = checking; }
  bool checking_references() const { return checking_references_; }

 private:
  TypeInfo& add(std::string name, TypeKey key);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> by_name_;
  std::unordered_map<TypeKey, TypeInfo*> by_key_;
  bool strict_operation_names_ = false;
  bool checking_references_ = false;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(std::string name, F T::*member) {
    info_.fields.push_back(FieldInfo{std::move(name), make_field_ops<T, F>(member)});
    return *this;
  }

  template <class Fn>
  TypeBuilder& operation(std::string name, Fn function) {
    info_.operations.push_back(bind_operation<T>(std::move(name), function));
    return *this;
  }

  // `check` reports the component's broken references (see reference_check.h).
  TypeBuilder& references(void (T::*check)(ReferenceCheck&) const) {
    info_.check_references = [check](const Component& component, ReferenceCheck& report) {
      (static_cast<const T&>(component).*check)(report);
    };
    return *this;
  }

  // Says the component turns, moves or scales its object (see TypeInfo::moves_its_object).
  TypeBuilder& moves_its_object() {
    info_.moves_its_object = true;
    return *this;
  }

  // `share` lets a copy take from its source what the source worked out from the same fields
  // (an animator's compiled graph) instead of working it out again.
  TypeBuilder& copied(void (T::*share)(const T& source)) {
    info_.after_copy = [share](const Component& source, Component& copy) {
      (static_cast<T&>(copy).*share)(static_cast<const T&>(source));
    };
    return *this;
  }

  const TypeInfo& info() const { return info_; }

 private:
  TypeInfo& info_;
};

template <class T>
TypeBuilder<T> Registry::component(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  TypeInfo& info = add(std::move(name), type_key_of<T>());
  info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  info.callbacks = callback_mask<T>();
  return TypeBuilder<T>(info);
}

template <class T>
TypeBuilder<T> Registry::static_class(std::string name) {
  TypeInfo& info = add(std::move(name), type_key_of<T>());
  info.is_static_class = true;
  return TypeBuilder<T>(info);
}

}  // namespace hm::engine
