#pragma once
// Weak handles to scene objects and components: a slot index and a generation. A null handle has
// generation 0; a handle whose slot was freed (the target destroyed) no longer matches the slot's
// generation and reads as empty. Handles are as cheap to copy and compare as two integers.

#include <cstdint>
#include <functional>

namespace hm::engine {

class GameObject;
class Component;

struct SlotId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: null

  constexpr bool is_null() const { return generation == 0; }
  constexpr bool operator==(const SlotId&) const = default;
};

// Resolution lives in the World; these two are the only ways a handle becomes a pointer.
GameObject* resolve_object(SlotId id);
Component* resolve_component(SlotId id);

template <class T>
class Handle;

// A handle to a scene object.
template <>
class Handle<GameObject> {
 public:
  constexpr Handle() = default;
  explicit constexpr Handle(SlotId id) : id_(id) {}
  Handle(const GameObject* object);  // NOLINT(google-explicit-constructor): pointers convert freely

  GameObject* get() const { return resolve_object(id_); }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  constexpr SlotId id() const { return id_; }
  constexpr bool operator==(const Handle&) const = default;

 private:
  SlotId id_;
};

using ObjectHandle = Handle<GameObject>;

// A handle to a component of type T (T derives from Component).
template <class T>
class Handle {
 public:
  constexpr Handle() = default;
  Handle(const T* component);  // NOLINT(google-explicit-constructor): pointers convert freely
  // Typed view of an untyped slot; reads empty when the component is not a T.
  static Handle from_slot(SlotId id);

  T* get() const { return id_.is_null() ? nullptr : static_cast<T*>(resolve_component(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  constexpr SlotId id() const { return id_; }
  template <class U>
  constexpr bool operator==(const Handle<U>& other) const {
    return id_ == other.id();
  }
  // Every typed handle widens to a handle of a base class.
  template <class Base>
  operator Handle<Base>() const {  // NOLINT(google-explicit-constructor)
    static_assert(std::is_base_of_v<Base, T>);
    return Handle<Base>::from_slot(id_);
  }

 private:
  SlotId id_;
};

}  // namespace hm::engine

template <>
struct std::hash<hm::engine::SlotId> {
  std::size_t operator()(const hm::engine::SlotId& id) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
  }
};
