/*
 * Defines the scene object, which owns its components and holds its transform by value. Typed
 * searches run over the component list through component_cast, and go down or up the hierarchy by
 * resolving the slot ids kept in the transforms. Components waiting for destruction stay in the
 * list but are passed over by the searches. Changes that concern the whole scene go through the
 * world, which has direct access to the private state.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_cast.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_key.h"

namespace hm::engine {

class World;

class GameObject {
 public:
  GameObject(SlotId self, std::string name, std::uint64_t serial);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  SlotId slot() const { return self_; }
  ObjectHandle handle() const { return ObjectHandle(self_); }
  std::uint64_t serial() const { return serial_; }  // creation order
  World& world() const;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer);  // 0 to 31; others are clamped

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);
  // It or an ancestor waits for destruction at the end of the frame (or is being destroyed now).
  bool is_being_destroyed() const;
  bool is_template() const { return is_template_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Components, in the order they were added.
  template <class T, class... Args>
  T& add_component(Args&&... args);
  // For callers that hold a component whose type is known only at run time; the template overload
  // ends here too. Takes ownership, and the key and mask must belong to the component's concrete
  // type.
  Component& add_component(std::unique_ptr<Component> component, TypeKey key, std::uint8_t callbacks);

  // The first match in the order of adding, or null. T may be a base class or an interface.
  template <class T>
  T* get_component() const;
  template <class T>
  std::vector<T*> get_components() const;
  // Searches this object and then its descendants, depth first; inactive ones only when asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const;
  // Searches this object and then its ancestors.
  template <class T>
  T* get_component_in_parent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  // The activity, destruction, template and dormancy flags have no direct setters here; the world
  // writes them.
  friend class World;

  // Appends matches to `out`, parents before children: with children B and D under A, and C under
  // B, the order is A, B, C, D. With `first_only` the caller must pass an empty `out`, because a
  // non-empty one ends the search.
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive, bool first_only) const;

  SlotId self_;
  std::uint64_t serial_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool pending_destroy_ = false;
  bool is_template_ = false;
  bool survives_scene_load_ = false;
  bool dormant_ = false;  // built inside an open batch: no callbacks until it closes
  Transform transform_;
  // Held by pointer, so a component keeps its address when the vector grows.
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::add_component(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move below, which leaves `component` null.
  T& ref = *component;
  add_component(std::move(component), type_key_of<T>(), callback_mask<T>());
  return ref;
}

template <class T>
T* GameObject::get_component() const {
  for (const auto& c : components_) {
    // A component marked for destruction is skipped, so a later one of the same type can be found
    // instead.
    if (c->destroyed_pending()) continue;
    if (auto* typed = component_cast<T>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyed_pending()) continue;
    if (auto* typed = component_cast<T>(c.get())) out.push_back(typed);
  }
  return out;
}

template <class T>
void GameObject::collect_in_children(std::vector<T*>& out, bool include_inactive, bool first_only) const {
  // Returns before the children are visited, so an inactive object hides its whole subtree.
  if (!include_inactive && !active_in_hierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroyed_pending()) continue;
    if (auto* typed = component_cast<T>(c.get())) {
      out.push_back(typed);
      if (first_only) return;
    }
  }
  for (SlotId child : transform_.children()) {
    // Children are stored as slot ids; one that no longer resolves is skipped.
    if (const GameObject* object = resolve_object(child)) {
      object->collect_in_children(out, include_inactive, first_only);
      // Stops the siblings as well once a deeper call has found something.
      if (first_only && !out.empty()) return;
    }
  }
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
  std::vector<T*> out;
  collect_in_children(out, include_inactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
  std::vector<T*> out;
  collect_in_children(out, include_inactive, false);
  return out;
}

template <class T>
T* GameObject::get_component_in_parent() const {
  // Starts at this object and ends when the parent handle of a root resolves to null. Active flags
  // are not consulted on the way up.
  for (const GameObject* object = this; object != nullptr;
       object = resolve_object(object->transform_.parent().id())) {
    if (T* found = object->get_component<T>()) return found;
  }
  return nullptr;
}

}  // namespace hm::engine
