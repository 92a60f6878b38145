#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_groups.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hm::physics {
namespace {

// Never equal to any turn, NaN included.
constexpr engine::Quat kUnknownTurn{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f};

// Contact points Bullet keeps a little apart still count as touching up to this gap (units).
constexpr float kTouchingGap = 0.01f;

// Bullet damps by (1 - d) per second; the documented drag divides by (1 + drag * step) per step.
float bullet_damping(const float drag, const float step) {
  if (!(drag > 0.0f) || !(step > 0.0f)) return 0.0f;
  const float per_step = 1.0f / (1.0f + drag * step);
  return std::clamp(1.0f - std::pow(per_step, 1.0f / step), 0.0f, 1.0f);
}

// The pose of `local_point` of `object` in the frame of its ancestor `ancestor`, from local values
// only, so that it does not drift while the ancestor moves.
void pose_in_ancestor(const engine::GameObject& object, const engine::GameObject& ancestor,
                      engine::Vec3& position, engine::Quat& rotation) {
  const engine::GameObject* o = &object;
  while (o != nullptr && o != &ancestor) {
    const engine::Transform& t = o->transform();
    position = t.local_position() + t.local_rotation() * engine::scale(t.local_scale(), position);
    rotation = t.local_rotation() * rotation;
    o = t.parent().get();
  }
}

}  // namespace

// =============================================================================================
// Synchronisation
// =============================================================================================

void PhysicsWorld::sync() {
  // A collider turned into a trigger (or back) ends its contacts, for both parties, and takes its new
  // place; what still touches it begins again as the new kind of contact. The changed ones are
  // gathered first: the exit callbacks may add or remove colliders.
  flipped_.clear();
  for (auto& c : colliders_) {
    if (c->collider->is_trigger == c->trigger) continue;
    c->trigger = c->collider->is_trigger;
    c->attach_dirty = true;
    attachments_dirty_ = true;
    flipped_.push_back(c->slot);
  }
  for (std::size_t i = 0; i < flipped_.size(); ++i) {
    std::vector<ContactPair> ended = borrow_scratch();
    contacts_.remove_party(flipped_[i], ended);
    for (const ContactPair& pair : ended) deliver(pair, ContactPhase::exit, false);
    return_scratch(ended);
  }
  resolve_attachments();
  for (auto& c : colliders_) sync_collider(*c);
  for (auto& b : bodies_) sync_body(*b, last_step_);
  for (auto& c : characters_) sync_character(*c);
  if (engine::World::has_current()) synced_frame_ = engine::World::current().clock().frame();
}

void PhysicsWorld::sync_for_query() {
  const std::uint64_t frame = engine::World::has_current() ? engine::World::current().clock().frame() : 0;
  if (frame != synced_frame_) {
    sync();
    return;
  }
  // Already synchronised this frame: only what joined since (a clone, a new body) is placed.
  if (!attachments_dirty_) return;
  resolve_attachments();
  for (auto& b : bodies_) {
    if (b->shape_dirty) sync_body(*b, last_step_);
  }
}

void PhysicsWorld::sync_collider(ColliderRecord& record) {
  if (record.child_index >= 0 || (record.body != nullptr && !record.object)) return;  // the body syncs it
  const engine::Transform& t = record.holder->transform();
  const ShapeInputs inputs = ShapeInputs::of(*record.collider, record.kind, t.lossy_scale());
  if (!(inputs == record.inputs)) {
    const ShapeSpec spec = ShapeSpec::of(*record.collider, record.kind, t.lossy_scale());
    const bool mesh_changed =
        record.kind == ShapeKind::mesh &&
        static_cast<const MeshCollider*>(record.collider)->mesh.get() != record.mesh.get();
    if (!(spec == record.spec) || mesh_changed) {
      // A new size or mesh: the collider is rebuilt in place, keeping its body or static role.
      detach(record);
      attach(record);
      return;
    }
    record.inputs = inputs;
  }
  if (!record.object) return;
  const engine::Vec3 position = t.position();
  const engine::Quat rotation = t.rotation();
  if (position == record.placed_position && rotation == record.placed_rotation) return;
  if (!finite(position, rotation)) return;
  record.placed_position = position;
  record.placed_rotation = rotation;
  record.object->setWorldTransform(to_bt(position + rotation * record.spec.offset, rotation));
  world_.updateSingleAabb(record.object.get());
}

bool PhysicsWorld::body_children_changed(BodyRecord& record) {
  const engine::GameObject& body_object = *record.holder;
  for (ColliderRecord* child : record.children) {
    const engine::Vec3 scale = child->holder->transform().lossy_scale();
    const ShapeInputs inputs = ShapeInputs::of(*child->collider, child->kind, scale);
    if (!(inputs == child->inputs)) {
      child->inputs = inputs;
      const ShapeSpec spec = ShapeSpec::of(*child->collider, child->kind, scale);
      if (!(spec == child->spec)) {
        child->spec = spec;
        child->shape = child->spec.build(child->triangles);
        if (child->shape) child->shape->setUserPointer(child);
        return true;
      }
    }
    if (child->holder == &body_object) {
      // On the body's own object (every body part): the collider's centre, unturned.
      if (!(child->collider->center == child->child_position) || !(engine::Quat{} == child->child_rotation))
        return true;
      continue;
    }
    engine::Vec3 position = child->collider->center;
    engine::Quat rotation;
    pose_in_ancestor(*child->holder, body_object, position, rotation);
    if (!(position == child->child_position) || !(rotation == child->child_rotation)) return true;
  }
  return false;
}

void PhysicsWorld::rebuild_body_shape(BodyRecord& record) {
  record.shape_dirty = false;
  btCompoundShape& compound = *record.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  record.retired_shapes.clear();
  const engine::GameObject& body_object = *record.holder;
  const engine::Vec3 body_scale = body_object.transform().lossy_scale();
  // Child poses in the body object's frame, in world units; the centre of mass is their volume-weighted
  // middle, so a body whose collider sits off its origin still turns about the collider.
  engine::Vec3 weighted;
  float total = 0.0f;
  for (ColliderRecord* child : record.children) {
    engine::Vec3 position = child->collider->center;
    engine::Quat rotation;
    pose_in_ancestor(*child->holder, body_object, position, rotation);
    child->child_position = position;
    child->child_rotation = rotation;
    const float volume = child->shape ? std::max(child->spec.volume(), 1e-6f) : 0.0f;
    weighted += engine::scale(position, body_scale) * volume;
    total += volume;
  }
  record.center_of_mass = total > 0.0f ? weighted / total : engine::Vec3{};
  int index = 0;
  for (ColliderRecord* child : record.children) {
    if (!child->shape) {
      child->child_index = -1;
      continue;
    }
    const engine::Vec3 local = engine::scale(child->child_position, body_scale) - record.center_of_mass;
    compound.addChildShape(to_bt(local, child->child_rotation), child->shape.get());
    child->child_index = index++;
  }
  record.mass = -1.0f;  // the inertia follows the shape: apply the mass again
  apply_body_settings(record, last_step_);
  if (!record.kinematic) record.body->activate(true);
}

void PhysicsWorld::apply_body_settings(BodyRecord& record, const float step_seconds) {
  const Rigidbody& rb = *record.rigidbody;
  btRigidBody& body = *record.body;
  const float mass = std::isfinite(rb.mass) ? std::max(rb.mass, 1e-4f) : 1.0f;
  const bool in_world = body.getBroadphaseHandle() != nullptr;
  if (rb.is_kinematic != record.kinematic || mass != record.mass || !in_world) {
    // Bullet files a body as static, kinematic or simulated when it is added: take it out, change it,
    // and put it back, with its mass set first.
    if (in_world) world_.removeRigidBody(&body);
    record.kinematic = rb.is_kinematic;
    record.mass = mass;
    // Bullet may have turned the body since: the turns kept for it no longer say what it holds.
    record.posed_rotation = kUnknownTurn;
    record.saved_rotation = kUnknownTurn;
    btVector3 inertia(0, 0, 0);
    if (record.kinematic) {
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0.0f, inertia);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      if (record.compound->getNumChildShapes() > 0) {
        record.compound->calculateLocalInertia(mass, inertia);
      } else {
        const float point_inertia = 0.1f * mass;  // a body with no shape turns like a small ball
        inertia.setValue(point_inertia, point_inertia, point_inertia);
      }
      body.setMassProps(mass, inertia);
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0.0f);
    }
    body.updateInertiaTensor();
    record.group = record.kinematic ? kKinematicGroup : kDynamicGroup;
    world_.addRigidBody(&body, record.group, collision_mask(record.group));
    record.gravity = !rb.use_gravity;  // adding resets the body's gravity: apply it again below
  }
  if (rb.use_gravity != record.gravity) {
    record.gravity = rb.use_gravity;
    if (record.gravity) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(to_bt(gravity_));
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
  }
  if (rb.freeze_rotation != record.freeze_rotation) {
    record.freeze_rotation = rb.freeze_rotation;
    body.setAngularFactor(record.freeze_rotation ? 0.0f : 1.0f);
    if (record.freeze_rotation) body.setAngularVelocity(btVector3(0, 0, 0));
  }
  if (rb.drag != record.drag || rb.angular_drag != record.angular_drag ||
      step_seconds != record.damping_step) {
    record.drag = rb.drag;
    record.angular_drag = rb.angular_drag;
    record.damping_step = step_seconds;
    body.setDamping(bullet_damping(rb.drag, step_seconds), bullet_damping(rb.angular_drag, step_seconds));
  }
}

void PhysicsWorld::sync_body(BodyRecord& record, const float step_seconds) {
  apply_body_settings(record, step_seconds);
  const bool rebuilt = record.shape_dirty || body_children_changed(record);
  if (rebuilt) rebuild_body_shape(record);
  btRigidBody& body = *record.body;
  engine::Transform& t = record.holder->transform();
  if (record.kinematic && record.has_pending_move) {
    t.set_position(record.pending_move);
    record.has_pending_move = false;
  }
  // Nothing wrote the transform since Bullet took its pose, and the shape kept its centre of mass:
  // Bullet already holds this pose and its box.
  const std::uint32_t version = t.world_version();
  if (!rebuilt && version == record.synced_version) {
    record.velocity_before_step = to_vec3(body.getLinearVelocity());
    return;
  }
  record.synced_version = version;
  const engine::Vec3 position = t.position();
  const engine::Quat rotation = t.rotation();
  if ((!record.kinematic && position == record.written_position && rotation == record.written_rotation) ||
      !finite(position, rotation)) {
    record.velocity_before_step = to_vec3(body.getLinearVelocity());
    return;
  }
  // A body centred on its object (one collider at its origin) needs no turn of the offset.
  const engine::Vec3 middle =
      record.center_of_mass == engine::Vec3{} ? position : position + rotation * record.center_of_mass;
  // A kinematic body that only moved keeps the turn Bullet already holds for it.
  const btTransform pose = record.kinematic && rotation == record.posed_rotation
                               ? btTransform(body.getWorldTransform().getBasis(), to_bt(middle))
                               : to_bt(middle, rotation);
  // Bullet turns simulated bodies itself: only a kinematic body's turn is known to be the one set.
  record.posed_rotation = record.kinematic ? rotation : kUnknownTurn;
  body.setWorldTransform(pose);
  if (!record.kinematic) {
    // Code placed a simulated body: it starts from there, awake, with the velocity it had.
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
    record.written_position = position;
    record.written_rotation = rotation;
  }
  world_.updateSingleAabb(&body);
  record.velocity_before_step = to_vec3(body.getLinearVelocity());
}

void PhysicsWorld::sync_character(CharacterRecord& record) {
  const CharacterController& controller = *record.controller;
  const float radius =
      std::isfinite(controller.radius) ? std::max(std::fabs(controller.radius), 1e-3f) : 0.5f;
  const float height =
      std::isfinite(controller.height) ? std::max(std::fabs(controller.height), 2.0f * radius) : 2.0f;
  if (radius != record.radius || height != record.height) {
    record.radius = radius;
    record.height = height;
    record.shape = std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
    record.object->setCollisionShape(record.shape.get());
  }
  const engine::Transform& t = controller.transform();
  const engine::Vec3 middle = t.position() + t.rotation() * controller.center;
  if (!finite(middle)) return;
  record.object->setWorldTransform(to_bt(middle, engine::Quat{}));
  if (record.object->getBroadphaseHandle() != nullptr) world_.updateSingleAabb(record.object.get());
}

// =============================================================================================
// The step
// =============================================================================================

void PhysicsWorld::step(const float seconds) {
  if (!(seconds > 0.0f)) return;
  last_step_ = seconds;
  sync();
  world_.stepSimulation(seconds, 0, seconds);
  write_back();
  contacts_.begin_step();
  gather_contacts();
  gather_trigger_overlaps();
  contacts_.finish_step();
  gather_2d();
}

void PhysicsWorld::write_back() {
  for (auto& b : bodies_) {
    BodyRecord& record = *b;
    if (record.kinematic || !record.body->isActive()) continue;
    const btTransform& pose = record.body->getWorldTransform();
    const engine::Quat rotation = to_quat(pose.getRotation());
    engine::Transform& t = record.holder->transform();
    t.set_position_and_rotation(to_vec3(pose.getOrigin()) - rotation * record.center_of_mass, rotation);
    record.written_position = t.position();
    record.written_rotation = t.rotation();
  }
}

PhysicsWorld::Party PhysicsWorld::party_of(const btCollisionObject* object, const int child_index) const {
  Party party;
  switch (static_cast<RecordKind>(object->getUserIndex())) {
    case RecordKind::collider:
      party.collider = static_cast<ColliderRecord*>(object->getUserPointer());
      break;
    case RecordKind::body: {
      const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
      for (ColliderRecord* child : body->children) {
        if (child->child_index == child_index) party.collider = child;
      }
      if (party.collider != nullptr) party.velocity = body->velocity_before_step;
      break;
    }
    case RecordKind::character:
      party.character = static_cast<CharacterRecord*>(object->getUserPointer());
      break;
    case RecordKind::none:
      break;
  }
  if (party.collider != nullptr) {
    party.slot = party.collider->slot;
    party.trigger = party.collider->collider->is_trigger;
  } else if (party.character != nullptr) {
    party.slot = party.character->slot;
    party.velocity = party.character->controller->velocity();
  }
  return party;
}

void PhysicsWorld::gather_contacts() {
  const int manifolds = dispatcher_.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > kTouchingGap) continue;
      const Party a = party_of(manifold->getBody0(), point.m_index0);
      const Party b = party_of(manifold->getBody1(), point.m_index1);
      if (a.slot.is_null() || b.slot.is_null()) continue;
      const bool trigger = a.trigger || b.trigger;
      // A character pushes nothing and is pushed by nothing: it only meets triggers.
      if (!trigger && (a.character != nullptr || b.character != nullptr)) continue;
      ContactPair pair;
      pair.a = a.slot;
      pair.b = b.slot;
      pair.trigger = trigger;
      pair.point = to_vec3(point.getPositionWorldOnB());
      pair.normal = to_vec3(point.m_normalWorldOnB);
      pair.velocity_a = a.velocity;
      pair.velocity_b = b.velocity;
      contacts_.add(pair);
      // A manifold belongs to one pair of shapes (a compound's children get one each): one point
      // describes it.
      break;
    }
  }
}

}  // namespace hm::physics
