#include "platform/engine/game_object.h"
#include "platform/engine/type_key.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace hm::physics {

// =============================================================================================
// Contact delivery
// =============================================================================================

void PhysicsWorld::deliver_contacts() {
  for (const ContactEvent& event : contacts_.events()) deliver(event.pair, event.phase, false);
  for (const ContactEvent& event : contacts_2d_.events()) deliver(event.pair, event.phase, true);
}

namespace {

// Nearly every contact party is one of the four collider types: their keys answer before a full cast,
// which was a large share of delivering the contacts of a crowded step.
const Collider* as_collider(const engine::Component* component) {
  if (component == nullptr) return nullptr;
  const engine::TypeKey key = component->type_key();
  if (key == engine::type_key_of<BoxCollider>() || key == engine::type_key_of<CapsuleCollider>() ||
      key == engine::type_key_of<SphereCollider>() || key == engine::type_key_of<MeshCollider>()) {
    return static_cast<const Collider*>(component);
  }
  return dynamic_cast<const Collider*>(component);
}

bool takes_calls(const engine::Component* component) {
  return component != nullptr && component->is_active_and_enabled() &&
         !component->game_object().is_being_destroyed();
}

bool is_trigger_component(const engine::Component* component) {
  if (const Collider* collider = as_collider(component)) return collider->is_trigger;
  if (const auto* box = dynamic_cast<const BoxCollider2D*>(component)) return box->is_trigger;
  return false;
}

void call(engine::Component& component, const ContactPhase phase, const bool trigger, const bool two_d,
          const engine::Contact& contact) {
  if (two_d) {
    if (phase == ContactPhase::enter) component.on_trigger_enter_2d(contact);
    if (phase == ContactPhase::exit) component.on_trigger_exit_2d(contact);
    return;
  }
  if (trigger) {
    if (phase == ContactPhase::enter) component.on_trigger_enter(contact);
    if (phase == ContactPhase::stay) component.on_trigger_stay(contact);
    if (phase == ContactPhase::exit) component.on_trigger_exit(contact);
    return;
  }
  if (phase == ContactPhase::enter) component.on_collision_enter(contact);
  if (phase == ContactPhase::exit) component.on_collision_exit(contact);
}

// Every live component of `object` hears of the contact; a callback may destroy the object at once.
void call_object(const engine::ObjectHandle object, const ContactPhase phase, const bool trigger,
                 const bool two_d, const engine::Contact& contact) {
  for (std::size_t i = 0;; ++i) {
    engine::GameObject* o = object.get();
    if (o == nullptr || i >= o->components().size()) return;
    engine::Component& component = *o->components()[i];
    if (takes_calls(&component)) call(component, phase, trigger, two_d, contact);
  }
}

bool object_hears_stays(const engine::GameObject* object) {
  if (object == nullptr) return false;
  for (const auto& component : object->components()) {
    if (component->hears_trigger_stay()) return true;
  }
  return false;
}

// Whether a stay reported to `party` would reach a component that overrides the stay callback: on
// the party's object, or on the object of the body carrying it.
bool party_hears_stays(const engine::SlotId party) {
  const engine::Component* component = engine::resolve_component(party);
  if (component == nullptr) return false;
  const engine::GameObject& own = component->game_object();
  if (object_hears_stays(&own)) return true;
  const Collider* collider = as_collider(component);
  const Rigidbody* body = collider != nullptr ? collider->attached_rigidbody() : nullptr;
  return body != nullptr && &body->game_object() != &own && object_hears_stays(&body->game_object());
}

}  // namespace

void PhysicsWorld::deliver(const ContactPair& pair, const ContactPhase phase, const bool two_d) {
  // Most volumes and what stands in them only care about entering and leaving: a stay that no
  // component would act on is not delivered at all.
  if (phase == ContactPhase::stay && !party_hears_stays(pair.a) && !party_hears_stays(pair.b)) return;
  // A trigger hears first (the volume, then what entered it), as level scripts expect.
  const bool b_first = pair.trigger && !is_trigger_component(engine::resolve_component(pair.a)) &&
                       is_trigger_component(engine::resolve_component(pair.b));
  if (phase != ContactPhase::exit) {
    // Enter and stay need both parties in play; an exit reaches whoever is left.
    if (!takes_calls(engine::resolve_component(pair.a)) || !takes_calls(engine::resolve_component(pair.b)))
      return;
  }
  if (b_first) {
    deliver_to(pair.b, pair, false, phase, two_d);
    deliver_to(pair.a, pair, true, phase, two_d);
  } else {
    deliver_to(pair.a, pair, true, phase, two_d);
    deliver_to(pair.b, pair, false, phase, two_d);
  }
}

engine::Contact PhysicsWorld::describe(const engine::SlotId party, const ContactPair& pair,
                                       const bool party_is_a) const {
  engine::Contact contact;
  const engine::Component* component = engine::resolve_component(party);
  contact.collider = engine::Handle<engine::Component>(component);
  if (component != nullptr) contact.object = component->object_handle();
  if (const Collider* collider = as_collider(component)) {
    if (const Rigidbody* body = collider->attached_rigidbody())
      contact.body = engine::Handle<engine::Component>(body);
  }
  contact.point = pair.point;
  // Seen from the receiver, the other party: the normal points at the receiver.
  contact.normal = party_is_a ? -pair.normal : pair.normal;
  contact.relative_velocity =
      party_is_a ? pair.velocity_a - pair.velocity_b : pair.velocity_b - pair.velocity_a;
  return contact;
}

void PhysicsWorld::deliver_to(const engine::SlotId receiver, const ContactPair& pair,
                              const bool receiver_is_a, const ContactPhase phase, const bool two_d) {
  if (!delivering_) return;
  const engine::Component* component = engine::resolve_component(receiver);
  if (!takes_calls(component)) return;
  const engine::Contact contact = describe(receiver_is_a ? pair.b : pair.a, pair, !receiver_is_a);
  const engine::ObjectHandle own = component->object_handle();
  engine::ObjectHandle body_object;
  if (const Collider* collider = as_collider(component)) {
    if (const Rigidbody* body = collider->attached_rigidbody()) body_object = body->object_handle();
  }
  call_object(own, phase, pair.trigger, two_d, contact);
  // A body hears of the contacts of the colliders it carries on its children too.
  if (body_object.get() != nullptr && !(body_object == own))
    call_object(body_object, phase, pair.trigger, two_d, contact);
}

std::vector<ContactPair> PhysicsWorld::borrow_scratch() {
  std::vector<ContactPair> list;
  list.swap(scratch_);
  list.clear();
  return list;
}

void PhysicsWorld::return_scratch(std::vector<ContactPair>& list) {
  list.clear();
  if (list.capacity() >= scratch_.capacity()) scratch_.swap(list);
}

void PhysicsWorld::deliver_ended(const std::vector<ContactPair>& ended, const engine::SlotId leaving,
                                 const bool two_d) {
  for (const ContactPair& pair : ended) {
    const bool leaving_is_a = pair.a == leaving;
    deliver_to(leaving_is_a ? pair.b : pair.a, pair, !leaving_is_a, ContactPhase::exit, two_d);
  }
}

}  // namespace hm::physics
