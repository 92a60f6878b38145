#pragma once
// The base of every component. The World calls the virtual callbacks in the frame order of the
// runtime; a component overrides only those it needs, and only overridden per-frame callbacks cost
// anything each frame.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/engine/contact.h"
#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"
#include "platform/engine/type_key.h"
#include "platform/engine/value.h"

namespace hm::engine {

class World;
class Transform;
struct TypeInfo;

// Which per-frame callbacks a component type overrides; found at compile time.
enum CallbackBit : std::uint8_t {
  kUpdate = 1 << 0,
  kLateUpdate = 1 << 1,
  kFixedUpdate = 1 << 2,
  kGui = 1 << 3,
  kTriggerStay = 1 << 4,  // not a frame callback: lets the physics module skip stays nobody hears
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // Lifecycle callbacks, in the order they run.
  virtual void awake() {}         // once, when first created on an active object
  virtual void on_enable() {}     // each time it becomes enabled on an active object
  virtual void start() {}         // once, before its first every-frame callback
  virtual void fixed_update() {}  // every physics step
  virtual void update() {}        // every frame
  virtual void late_update() {}   // after every frame's sequences and delayed calls
  virtual void on_gui() {}        // every GUI pass
  virtual void on_disable() {}    // when disabled, deactivated or destroyed
  virtual void on_destroy() {}    // once, when destroyed

  // Contact callbacks, delivered by the physics module after each world step.
  virtual void on_trigger_enter(const Contact& /*other*/) {}
  virtual void on_trigger_stay(const Contact& /*other*/) {}
  virtual void on_trigger_exit(const Contact& /*other*/) {}
  virtual void on_collision_enter(const Contact& /*other*/) {}
  virtual void on_collision_exit(const Contact& /*other*/) {}
  virtual void on_trigger_enter_2d(const Contact& /*other*/) {}
  virtual void on_trigger_exit_2d(const Contact& /*other*/) {}

  // Identity and placement.
  GameObject& game_object() const;
  Transform& transform() const;
  ObjectHandle object_handle() const { return ObjectHandle(owner_); }
  SlotId slot() const { return self_; }
  World& world() const;
  TypeKey type_key() const { return type_key_; }
  // Whether this component's type overrides on_trigger_stay.
  bool hears_trigger_stay() const { return (callbacks_ & kTriggerStay) != 0; }
  const TypeInfo* type_info() const;  // null for types not in the registry

  // Enabled flag of this component alone; the object's active flag is separate.
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool is_active_and_enabled() const;
  bool destroyed_pending() const { return destroyed_; }  // destroy was requested or done

  // Timed sequences owned by this component. Starting one runs it at once up to its first wait.
  SequenceId start_sequence(Sequence sequence);
  void stop_sequence(SequenceId id);
  void stop_all_sequences();
  bool is_sequence_running(SequenceId id) const;

  // Delayed calls of this component's own registered operations, by name, in seconds of game time.
  void invoke(std::string_view operation, float delay_seconds);
  void invoke_repeating(std::string_view operation, float delay_seconds, float period_seconds);
  void cancel_invoke(std::string_view operation);  // every pending call of that operation
  void cancel_invoke();                            // every pending call of this component
  bool is_invoking(std::string_view operation) const;

  // Runs a registered operation of this component by name; false when it has none of that name
  // or the argument does not fit.
  bool call(std::string_view operation, const Value& argument = {});

 private:
  friend class World;
  friend class GameObject;
  friend class SequenceScheduler;

  SlotId owner_;
  GameObject* owner_object_ = nullptr;
  SlotId self_;
  TypeKey type_key_ = nullptr;
  std::uint8_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;           // in the per-frame lists
  bool pending_start_ = false;  // waiting for its first-frame callback
  bool destroyed_ = false;
  std::int32_t list_index_[4] = {-1, -1, -1, -1};
  std::uint32_t sequence_count_ = 0;
};

// The per-frame callbacks that T overrides. A type that does not override update() still has
// &T::update of type void (Component::*)().
template <class T>
constexpr std::uint8_t callback_mask() {
  std::uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) mask |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::late_update), void (Component::*)()>) mask |= kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>) mask |= kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::on_gui), void (Component::*)()>) mask |= kGui;
  if constexpr (!std::is_same_v<decltype(&T::on_trigger_stay), void (Component::*)(const Contact&)>) {
    mask |= kTriggerStay;
  }
  return mask;
}

template <class T>
Handle<T>::Handle(const T* component) : id_(component != nullptr ? component->slot() : SlotId{}) {}

template <class T>
Handle<T> Handle<T>::from_slot(SlotId id) {
  Handle h;
  if (dynamic_cast<T*>(resolve_component(id)) != nullptr) h.id_ = id;
  return h;
}

// A typed handle from an untyped one; empty when the component is not a T.
template <class T, class U>
Handle<T> handle_cast(Handle<U> handle) {
  return Handle<T>::from_slot(handle.id());
}

}  // namespace hm::engine
