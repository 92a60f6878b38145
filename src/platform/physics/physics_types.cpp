/*
 * Ties the strings that name physics components and their fields to C++ members through member
 * pointers, so a member can be renamed while its string stays as data spells it. Each component
 * gets one builder chain. The 3D colliders begin theirs in a shared helper and append their own
 * fields, while the other components build theirs directly.
 */
#include "platform/physics/physics_types.h"

#include "platform/engine/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace hm::physics {
namespace {

// Every 3D collider has the base fields first.
template <class T>
engine::TypeBuilder<T> collider_type(engine::Registry& registry, std::string name) {
  auto builder = registry.component<T>(std::move(name));
  // The builder's type depends on T, so `template` is needed for `field<...>` to parse as a
  // template call.
  builder.template field<bool>("isTrigger", &T::is_trigger)
      .template field<engine::Vec3>("center", &T::center);
  // Callers chain onto this, so a BoxCollider ends up with isTrigger, center, size in that order.
  return builder;
}

}  // namespace

void register_physics_types(engine::Registry& registry) {
  // Besides fields, this exposes member functions by name; "WakeUp" reaches wake_up.
  registry.component<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angular_drag)
      .field("useGravity", &Rigidbody::use_gravity)
      .field("isKinematic", &Rigidbody::is_kinematic)
      .field("freezeRotation", &Rigidbody::freeze_rotation)
      .operation("SetKinematic", &Rigidbody::SetKinematic)
      .operation("SetUseGravity", &Rigidbody::SetUseGravity)
      .operation("WakeUp", &Rigidbody::wake_up);

  collider_type<BoxCollider>(registry, "BoxCollider").field("size", &BoxCollider::size);
  collider_type<SphereCollider>(registry, "SphereCollider").field("radius", &SphereCollider::radius);
  collider_type<CapsuleCollider>(registry, "CapsuleCollider")
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
  collider_type<MeshCollider>(registry, "MeshCollider").field("mesh", &MeshCollider::mesh);

  // Takes a center but no isTrigger, so it can't use collider_type.
  registry.component<CharacterController>("CharacterController")
      .field("height", &CharacterController::height)
      .field("radius", &CharacterController::radius)
      .field("center", &CharacterController::center)
      .field("stepOffset", &CharacterController::step_offset)
      .field("slopeLimit", &CharacterController::slope_limit)
      .field("skinWidth", &CharacterController::skin_width);

  // Registered directly because its position field is offset, not the center that collider_type
  // binds.
  registry.component<BoxCollider2D>("BoxCollider2D")
      .field("size", &BoxCollider2D::size)
      .field("offset", &BoxCollider2D::offset)
      .field("isTrigger", &BoxCollider2D::is_trigger);
}

}  // namespace hm::physics
