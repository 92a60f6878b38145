#pragma once
// Turns a C++ member function (or a static function) into an operation that can be called by name:
// with none or one argument by messages (`invoke`), with any number of arguments and a result by
// bindings of scene data, scenarios and tools (`call`).

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/value.h"

namespace hm::engine {

struct OperationInfo {
  std::string name;
  ValueKind argument = ValueKind::none;  // the one argument a binding passes (none: no parameter)
  bool is_static = false;
  // Runs the operation with none or one argument; false when the argument does not fit, or the
  // operation takes more than one. `self` is null for static operations.
  std::function<bool(Component* self, const Value& argument)> invoke;
  std::vector<ValueKind> parameters;   // every parameter, in order
  std::vector<TypeKey> asset_types;    // per parameter: the kind of an asset parameter, else null
  ValueKind result = ValueKind::none;  // what `call` hands back (none for void and other types)
  // Runs the operation with exactly parameters.size() arguments and stores its result.
  std::function<bool(Component* self, std::span<const Value> arguments, Value& result)> call;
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

template <>
struct ArgumentTraits<const GameObject*> {
  static constexpr ValueKind kind = ValueKind::object;
  static std::optional<const GameObject*> from(const Value& v) {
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

template <class T>
struct ArgumentTraits<Asset<T>> {
  static constexpr ValueKind kind = ValueKind::asset;
  static TypeKey asset_type() { return type_key_of<T>(); }
  static std::optional<Asset<T>> from(const Value& v) {
    const AssetValue* asset = v.get_if<AssetValue>();
    if (asset == nullptr || asset->type != type_key_of<T>()) return std::nullopt;
    return Asset<T>(asset->path, std::static_pointer_cast<const T>(asset->data));
  }
};

template <>
struct ArgumentTraits<Vec3> {
  static constexpr ValueKind kind = ValueKind::vector3;
  static std::optional<Vec3> from(const Value& v) {
    if (const Vec3* vector = v.get_if<Vec3>()) return *vector;
    return std::nullopt;
  }
};

// What an operation's return value becomes; types without a Value form are dropped.
template <class R, class = void>
struct ResultTraits {
  static constexpr ValueKind kind = ValueKind::none;
  static Value to(const R& /*result*/) { return {}; }
};
template <class R>
struct ResultTraits<R, std::enable_if_t<std::is_same_v<R, int> || std::is_same_v<R, float> ||
                                        std::is_same_v<R, bool> || std::is_same_v<R, std::string> ||
                                        std::is_same_v<R, ObjectHandle> || std::is_same_v<R, Vec3>>> {
  static constexpr ValueKind kind = ArgumentTraits<R>::kind;
  static Value to(const R& result) { return Value(result); }
};
template <class E>
struct ResultTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr ValueKind kind = ValueKind::enumeration;
  static Value to(E result) { return Value(EnumValue{static_cast<int>(result)}); }
};
template <>
struct ResultTraits<GameObject*> {
  static constexpr ValueKind kind = ValueKind::object;
  static Value to(GameObject* result) { return Value(result != nullptr ? result->handle() : ObjectHandle()); }
};
template <class C>
struct ResultTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr ValueKind kind = ValueKind::component;
  static Value to(C* result) { return Value(Handle<Component>(result)); }
};
template <class C>
struct ResultTraits<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr ValueKind kind = ValueKind::component;
  static Value to(const Handle<C>& result) { return Value(Handle<Component>(result.get())); }
};

namespace detail {

template <class A>
using Plain = std::remove_cvref_t<A>;

template <class A>
TypeKey asset_type_of() {
  if constexpr (requires { ArgumentTraits<A>::asset_type(); }) {
    return ArgumentTraits<A>::asset_type();
  } else {
    return nullptr;
  }
}

// Reads every argument by its parameter's kind, then runs `fn(self, arguments...)` and keeps the result.
template <class... A, class Fn, std::size_t... I>
bool call_with(const Fn& fn, Component* self, [[maybe_unused]] std::span<const Value> values, Value& result,
               std::index_sequence<I...> /*indices*/) {
  // Each argument is kept as its traits read it (a text as a std::string, even for a string_view
  // parameter), so what the function sees lives until it returns.
  std::tuple<decltype(ArgumentTraits<Plain<A>>::from(std::declval<const Value&>()))...> arguments{
      ArgumentTraits<Plain<A>>::from(values[I])...};
  if (!(std::get<I>(arguments).has_value() && ...)) return false;
  using R = std::invoke_result_t<const Fn&, Component*, Plain<A>&&...>;
  if constexpr (std::is_void_v<R>) {
    fn(self, std::move(*std::get<I>(arguments))...);
    result = {};
  } else {
    result = ResultTraits<Plain<R>>::to(fn(self, std::move(*std::get<I>(arguments))...));
  }
  return true;
}

// `fn(Component* self, A&&... arguments)` calls the C++ function.
template <class R, class... A, class Fn>
OperationInfo make_operation(std::string name, bool is_static, Fn fn) {
  OperationInfo info;
  info.name = std::move(name);
  info.is_static = is_static;
  info.parameters = {ArgumentTraits<Plain<A>>::kind...};
  info.asset_types = {asset_type_of<Plain<A>>()...};
  if constexpr (!std::is_void_v<R>) info.result = ResultTraits<Plain<R>>::kind;
  info.call = [fn](Component* self, std::span<const Value> values, Value& result) {
    if (values.size() != sizeof...(A)) return false;
    return call_with<A...>(fn, self, values, result, std::index_sequence_for<A...>{});
  };
  if constexpr (sizeof...(A) == 0) {
    info.invoke = [fn](Component* self, const Value& /*argument*/) {
      Value ignored;
      return call_with<>(fn, self, {}, ignored, std::index_sequence<>{});
    };
  } else if constexpr (sizeof...(A) == 1) {
    info.argument = info.parameters.front();
    info.invoke = [fn](Component* self, const Value& argument) {
      Value ignored;
      return call_with<A...>(fn, self, std::span<const Value>(&argument, 1), ignored,
                             std::index_sequence<0>{});
    };
  } else {
    info.invoke = [](Component* /*self*/, const Value& /*argument*/) { return false; };
  }
  return info;
}

}  // namespace detail

template <class T, class R, class Class, class... A>
OperationInfo bind_operation(std::string name, R (Class::*fn)(A...)) {
  return detail::make_operation<R, A...>(
      std::move(name), false, [fn](Component* self, detail::Plain<A>&&... a) {
        return (static_cast<T*>(self)->*fn)(std::forward<detail::Plain<A>>(a)...);
      });
}
template <class T, class R, class Class, class... A>
OperationInfo bind_operation(std::string name, R (Class::*fn)(A...) const) {
  return detail::make_operation<R, A...>(
      std::move(name), false, [fn](Component* self, detail::Plain<A>&&... a) {
        return (static_cast<const T*>(self)->*fn)(std::forward<detail::Plain<A>>(a)...);
      });
}
template <class T, class R, class... A>
OperationInfo bind_operation(std::string name, R (*fn)(A...)) {
  return detail::make_operation<R, A...>(std::move(name), true,
                                         [fn](Component* /*self*/, detail::Plain<A>&&... a) {
                                           return fn(std::forward<detail::Plain<A>>(a)...);
                                         });
}

}  // namespace hm::engine
