#pragma once
// How a field of a component is read from scene data, written back (for tools and scenario
// expectations), copied into a clone and remapped when the clone's references are rewired.
// FieldCodec<F> is specialised for every field type that scene data may carry.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/remap_table.h"

namespace hm::engine {

using Json = nlohmann::json;

// An asset found by its path under assets/: the path as written and the loaded data, which is null
// when no loader of the asset's kind is registered (the file was still found).
struct LoadedAsset {
  std::string path;
  std::shared_ptr<const void> data;
};

// What a field reader may ask of the file being loaded. The scene loader implements it.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  // A reference written in scene data, resolved inside the file (or to a template or asset).
  virtual ObjectHandle resolve_object(const Json& reference) = 0;
  virtual Handle<Component> resolve_component(const Json& reference, TypeKey wanted) = 0;
  // A template root: {"template": "path"} or an object of the same file. Contexts that cannot
  // reach templates report an error.
  virtual ObjectHandle resolve_template(const Json& reference);
  // {"asset": "path"} of the asset kind `kind`. Contexts that cannot reach assets report an error.
  virtual std::optional<LoadedAsset> resolve_asset(const Json& reference, TypeKey kind);
  // Records a problem with the current field; loading of the file fails.
  virtual void error(std::string_view message) = 0;
};

struct FieldCodecOps {
  std::function<bool(Component&, const Json&, FieldReadContext&)> read;
  std::function<Json(const Component&)> write;
  std::function<void(const Component& from, Component& to)> copy;
  std::function<void(Component&, const RemapTable&)> remap;
  // Runs the bindings a binding field holds (a control's press, an event list); empty for fields
  // of other kinds. Returns how many calls ran.
  std::function<int(const Component&)> fire;
};

// True when the JSON number `json` is a value of F: a whole number within F's range for an integer
// type, a finite number within F's range for a floating type. Converting anything else would wrap an
// int (2147483648 into -2147483648) or turn a float into infinity.
template <class F>
bool number_fits(const Json& json) {
  if constexpr (std::is_integral_v<F>) {
    if (json.is_number_unsigned()) {
      return json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<F>::max());
    }
    if (!json.is_number_integer()) return false;
    const std::int64_t value = json.get<std::int64_t>();
    return value >= static_cast<std::int64_t>(std::numeric_limits<F>::lowest()) &&
           static_cast<std::uint64_t>(value < 0 ? 0 : value) <=
               static_cast<std::uint64_t>(std::numeric_limits<F>::max());
  } else {
    const double value = json.get<double>();
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<F>::max());
  }
}

template <class F, class = void>
struct FieldCodec;  // read(F&, const Json&, FieldReadContext&) -> bool, write(const F&) -> Json,
                    // remap(F&, const RemapTable&); binding kinds add fire(const F&) -> int

// Field kinds whose values can be fired (bindings and lists of them).
template <class F>
concept FireableField = requires(const F& value) {
  { FieldCodec<F>::fire(value) } -> std::same_as<int>;
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_arithmetic_v<F> && !std::is_same_v<F, bool>>> {
  static bool read(F& value, const Json& json, FieldReadContext& context) {
    if (!json.is_number()) {
      context.error("expected a number");
      return false;
    }
    if constexpr (std::is_integral_v<F>) {
      if (!json.is_number_integer()) {
        context.error("expected a whole number");
        return false;
      }
    }
    if (!number_fits<F>(json)) {
      context.error("the number " + json.dump() + " is out of range for this field");
      return false;
    }
    value = json.get<F>();
    return true;
  }
  static Json write(const F& value) { return value; }
  static void remap(F&, const RemapTable&) {}
};

template <>
struct FieldCodec<bool> {
  static bool read(bool& value, const Json& json, FieldReadContext& context) {
    if (!json.is_boolean()) {
      context.error("expected true or false");
      return false;
    }
    value = json.get<bool>();
    return true;
  }
  static Json write(const bool& value) { return value; }
  static void remap(bool&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
  static bool read(std::string& value, const Json& json, FieldReadContext& context) {
    if (!json.is_string()) {
      context.error("expected a text");
      return false;
    }
    value = json.get<std::string>();
    return true;
  }
  static Json write(const std::string& value) { return value; }
  static void remap(std::string&, const RemapTable&) {}
};

bool read_floats(float* out, std::size_t count, const Json& json, FieldReadContext& context);

template <>
struct FieldCodec<Vec2> {
  static bool read(Vec2& v, const Json& json, FieldReadContext& c) { return read_floats(&v.x, 2, json, c); }
  static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
  static void remap(Vec2&, const RemapTable&) {}
};

template <>
struct FieldCodec<Vec3> {
  static bool read(Vec3& v, const Json& json, FieldReadContext& c) { return read_floats(&v.x, 3, json, c); }
  static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static void remap(Vec3&, const RemapTable&) {}
};

template <>
struct FieldCodec<Color> {
  static bool read(Color& v, const Json& json, FieldReadContext& c);  // [r, g, b] or [r, g, b, a]
  static Json write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
  static void remap(Color&, const RemapTable&) {}
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static bool read(Quat& q, const Json& json, FieldReadContext& c) {
    Vec3 e;
    if (!read_floats(&e.x, 3, json, c)) return false;
    q = Quat::euler(e);
    return true;
  }
  static Json write(const Quat& q) { return FieldCodec<Vec3>::write(q.euler_angles()); }
  static void remap(Quat&, const RemapTable&) {}
};

template <>
struct FieldCodec<ObjectHandle> {
  static bool read(ObjectHandle& h, const Json& json, FieldReadContext& c) {
    if (json.is_null()) {
      h = {};
      return true;
    }
    h = c.resolve_object(json);
    return !h.id().is_null();
  }
  static Json write(const ObjectHandle& h);
  static void remap(ObjectHandle& h, const RemapTable& table) { h = ObjectHandle(table.object(h.id())); }
};

template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool read(Handle<C>& h, const Json& json, FieldReadContext& c) {
    if (json.is_null()) {
      h = {};
      return true;
    }
    const Handle<Component> any = c.resolve_component(json, type_key_of<C>());
    if (any.id().is_null()) return false;
    h = handle_cast<C>(any);
    if (!h) {
      c.error("the referenced component has another type");
      return false;
    }
    return true;
  }
  static Json write(const Handle<C>& h);
  static void remap(Handle<C>& h, const RemapTable& table) {
    h = Handle<C>::from_slot(table.component(h.id()));
  }
};

Json write_component_reference(SlotId id);

template <class C>
Json FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::write(const Handle<C>& h) {
  return write_component_reference(h.id());
}

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool read(E& value, const Json& json, FieldReadContext& context) {
    if (!json.is_number_integer() || !number_fits<int>(json)) {
      context.error("expected an enumeration value (a whole number)");
      return false;
    }
    value = static_cast<E>(json.get<int>());
    return true;
  }
  static Json write(const E& value) { return static_cast<int>(value); }
  static void remap(E&, const RemapTable&) {}
};

template <class F>
struct FieldCodec<std::vector<F>> {
  static bool read(std::vector<F>& values, const Json& json, FieldReadContext& context) {
    if (!json.is_array()) {
      context.error("expected an array");
      return false;
    }
    // Item by item into a fresh vector (std::vector<bool> has no item references), so that a bad
    // item leaves the field as it was.
    std::vector<F> result;
    result.reserve(json.size());
    for (const Json& item : json) {
      F value{};
      if (!FieldCodec<F>::read(value, item, context)) return false;
      result.push_back(std::move(value));
    }
    values = std::move(result);
    return true;
  }
  static Json write(const std::vector<F>& values) {
    Json out = Json::array();
    for (const F& v : values) out.push_back(FieldCodec<F>::write(v));
    return out;
  }
  static void remap(std::vector<F>& values, const RemapTable& table) {
    if constexpr (!std::is_same_v<F, bool>) {
      for (F& v : values) FieldCodec<F>::remap(v, table);
    }
  }
  static int fire(const std::vector<F>& values) requires FireableField<F> {
    int ran = 0;
    for (const F& v : values) ran += FieldCodec<F>::fire(v);
    return ran;
  }
};

template <class T, class F>
FieldCodecOps make_field_ops(F T::*member) {
  FieldCodecOps ops;
  ops.read = [member](Component& c, const Json& json, FieldReadContext& context) {
    return FieldCodec<F>::read(static_cast<T&>(c).*member, json, context);
  };
  ops.write = [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); };
  ops.copy = [member](const Component& from, Component& to) {
    static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
  };
  ops.remap = [member](Component& c, const RemapTable& table) {
    FieldCodec<F>::remap(static_cast<T&>(c).*member, table);
  };
  if constexpr (FireableField<F>) {
    ops.fire = [member](const Component& c) { return FieldCodec<F>::fire(static_cast<const T&>(c).*member); };
  }
  return ops;
}

}  // namespace hm::engine
