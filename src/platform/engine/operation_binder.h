#pragma once
// Turns a C++ member function (or a static function) of none or one argument into an operation that
// can be called by name with a Value.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/value.h"

namespace hm::engine {

struct OperationInfo {
  std::string name;
  ValueKind argument = ValueKind::none;
  bool is_static = false;
  // Runs the operation; false when the argument does not fit. `self` is null for static operations.
  std::function<bool(Component* self, const Value& argument)> invoke;
};

template <class A, class = void>
struct ArgumentTraits;

template <>
struct ArgumentTraits<int> {
  static constexpr ValueKind kind = ValueKind::integer;
  static std::optional<int> from(const Value& v) {
    if (const int* i = v.get_if<int>()) return *i;
    if (const EnumValue* e = v.get_if<EnumValue>()) return e->value;
    return std::nullopt;
  }
};

template <>
struct ArgumentTraits<float> {
  static constexpr ValueKind kind = ValueKind::real;
  static std::optional<float> from(const Value& v) {
    if (const float* f = v.get_if<float>()) return *f;
    if (const int* i = v.get_if<int>()) return static_cast<float>(*i);
    return std::nullopt;
  }
};

template <>
struct ArgumentTraits<bool> {
  static constexpr ValueKind kind = ValueKind::boolean;
  static std::optional<bool> from(const Value& v) {
    if (const bool* b = v.get_if<bool>()) return *b;
    return std::nullopt;
  }
};

template <>
struct ArgumentTraits<std::string> {
  static constexpr ValueKind kind = ValueKind::text;
  static std::optional<std::string> from(const Value& v) {
    if (const std::string* s = v.get_if<std::string>()) return *s;
    return std::nullopt;
  }
};

template <>
struct ArgumentTraits<std::string_view> : ArgumentTraits<std::string> {};

template <class E>
struct ArgumentTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr ValueKind kind = ValueKind::enumeration;
  static std::optional<E> from(const Value& v) {
    if (const EnumValue* e = v.get_if<EnumValue>()) return static_cast<E>(e->value);
    if (const int* i = v.get_if<int>()) return static_cast<E>(*i);
    return std::nullopt;
  }
};

template <>
struct ArgumentTraits<ObjectHandle> {
  static constexpr ValueKind kind = ValueKind::object;
  static std::optional<ObjectHandle> from(const Value& v) {
    if (const ObjectHandle* h = v.get_if<ObjectHandle>()) return *h;
    return std::nullopt;
  }
};

template <>
struct ArgumentTraits<GameObject*> {
  static constexpr ValueKind kind = ValueKind::object;
  static std::optional<GameObject*> from(const Value& v) {
    if (const ObjectHandle* h = v.get_if<ObjectHandle>()) return h->get();
    return std::nullopt;
  }
};

template <class C>
struct ArgumentTraits<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr ValueKind kind = ValueKind::component;
  static std::optional<Handle<C>> from(const Value& v) {
    if (const Handle<Component>* h = v.get_if<Handle<Component>>()) {
      // An empty reference passes as empty; one to a component of another type does not fit.
      if (h->id().is_null() || !*h) return Handle<C>{};
      Handle<C> typed = handle_cast<C>(*h);
      if (!typed) return std::nullopt;
      return typed;
    }
    return std::nullopt;
  }
};

template <class C>
struct ArgumentTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr ValueKind kind = ValueKind::component;
  static std::optional<C*> from(const Value& v) {
    auto handle = ArgumentTraits<Handle<C>>::from(v);
    if (!handle) return std::nullopt;
    return handle->get();
  }
};

namespace detail {

template <class A>
using Plain = std::remove_cvref_t<A>;

template <class T, class R, class Class>
OperationInfo bind_member0(std::string name, R (Class::*fn)()) {
  return {std::move(name), ValueKind::none, false, [fn](Component* self, const Value&) {
            (static_cast<T*>(self)->*fn)();
            return true;
          }};
}

template <class T, class R, class Class, class A>
OperationInfo bind_member1(std::string name, R (Class::*fn)(A)) {
  using Traits = ArgumentTraits<Plain<A>>;
  return {std::move(name), Traits::kind, false, [fn](Component* self, const Value& v) {
            auto argument = Traits::from(v);
            if (!argument) return false;
            (static_cast<T*>(self)->*fn)(*argument);
            return true;
          }};
}

}  // namespace detail

template <class T, class R, class Class>
OperationInfo bind_operation(std::string name, R (Class::*fn)()) {
  return detail::bind_member0<T>(std::move(name), fn);
}
template <class T, class R, class Class>
OperationInfo bind_operation(std::string name, R (Class::*fn)() const) {
  return {std::move(name), ValueKind::none, false, [fn](Component* self, const Value&) {
            (static_cast<const T*>(self)->*fn)();
            return true;
          }};
}
template <class T, class R, class Class, class A>
OperationInfo bind_operation(std::string name, R (Class::*fn)(A)) {
  return detail::bind_member1<T>(std::move(name), fn);
}

template <class T, class R>
OperationInfo bind_operation(std::string name, R (*fn)()) {
  return {std::move(name), ValueKind::none, true, [fn](Component*, const Value&) {
            fn();
            return true;
          }};
}
template <class T, class R, class A>
OperationInfo bind_operation(std::string name, R (*fn)(A)) {
  using Traits = ArgumentTraits<detail::Plain<A>>;
  return {std::move(name), Traits::kind, true, [fn](Component*, const Value& v) {
            auto argument = Traits::from(v);
            if (!argument) return false;
            fn(*argument);
            return true;
          }};
}

}  // namespace hm::engine
