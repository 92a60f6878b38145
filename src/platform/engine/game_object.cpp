/*
 * Carries out the object operations that must reach the world. Tag changes, activation and new
 * components are passed on to it, so that it can act on them along with the object's own data.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace hm::engine {

GameObject::GameObject(SlotId self, std::string name, std::uint64_t serial)
    : self_(self), serial_(serial), name_(std::move(name)), transform_(self, *this) {}

World& GameObject::world() const {
  return World::current();
}

void GameObject::set_tag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  // The world gets the old tag too, since the object already carries the new one.
  world().retag(*this, old);
}

bool GameObject::is_being_destroyed() const {
  // The flag is looked up along the parents, so a child of a doomed object reports true without
  // being marked itself.
  for (const GameObject* o = this; o != nullptr; o = o->transform().parent().get()) {
    if (o->pending_destroy_) return true;
  }
  return false;
}

void GameObject::set_layer(int layer) {
  layer_ = std::clamp(layer, 0, 31);
}

void GameObject::set_active(bool active) {
  world().set_object_active(*this, active);
}

Component& GameObject::add_component(std::unique_ptr<Component> component, TypeKey key,
                                     std::uint8_t callbacks) {
  Component& ref = *component;
  ref.type_key_ = key;
  ref.callbacks_ = callbacks;
  // Key and callback mask are set before this, so the world sees them in on_component_added.
  components_.push_back(std::move(component));
  world().on_component_added(*this, ref);
  return ref;
}

}  // namespace hm::engine

namespace hm::engine {

Handle<GameObject>::Handle(const GameObject* object) : id_(object != nullptr ? object->slot() : SlotId{}) {}

}  // namespace hm::engine
