#pragma once
// The argument (or result) of an operation called by name: none, int, float, bool, string, enum, object
// or component reference, a 3-vector, or an asset (a sound clip, say). Controls, animation events, event
// lists, messages and scenarios pass these.

#include <memory>
#include <string>
#include <variant>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/type_key.h"

namespace hm::engine {

struct EnumValue {
  int value = 0;
  constexpr bool operator==(const EnumValue&) const = default;
};

// A loaded asset of the kind `type` (the key of its C++ class), as a binding's argument carries it.
struct AssetValue {
  std::string path;
  TypeKey type = nullptr;
  std::shared_ptr<const void> data;
  bool operator==(const AssetValue& other) const { return path == other.path && type == other.type; }
};

enum class ValueKind { none, integer, real, boolean, text, enumeration, object, component, vector3, asset };

class Value {
 public:
  Value() = default;
  Value(int v) : data_(v) {}                       // NOLINT(google-explicit-constructor)
  Value(float v) : data_(v) {}                     // NOLINT(google-explicit-constructor)
  Value(bool v) : data_(v) {}                      // NOLINT(google-explicit-constructor)
  Value(std::string v) : data_(std::move(v)) {}    // NOLINT(google-explicit-constructor)
  Value(const char* v) : data_(std::string(v)) {}  // NOLINT(google-explicit-constructor)
  Value(EnumValue v) : data_(v) {}                 // NOLINT(google-explicit-constructor)
  Value(ObjectHandle v) : data_(v) {}              // NOLINT(google-explicit-constructor)
  Value(Handle<Component> v) : data_(v) {}         // NOLINT(google-explicit-constructor)
  Value(Vec3 v) : data_(v) {}                      // NOLINT(google-explicit-constructor)
  Value(AssetValue v) : data_(std::move(v)) {}     // NOLINT(google-explicit-constructor)

  ValueKind kind() const { return static_cast<ValueKind>(data_.index()); }
  bool is_none() const { return kind() == ValueKind::none; }

  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&data_);
  }
  template <class T>
  T* get_if() {
    return std::get_if<T>(&data_);
  }
  bool operator==(const Value&) const = default;

 private:
  std::variant<std::monostate, int, float, bool, std::string, EnumValue, ObjectHandle, Handle<Component>,
               Vec3, AssetValue>
      data_;
};

std::string_view value_kind_name(ValueKind kind);

}  // namespace hm::engine
