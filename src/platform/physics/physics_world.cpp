#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_groups.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_system_impl.h"
#include "platform/physics/rigidbody.h"

namespace hm::physics {
namespace {

// Contact points Bullet keeps a little apart still count as touching up to this gap (units).
constexpr float kTouchingGap = 0.01f;
// A body slower than these (units per second, radians per second) for two seconds falls asleep.
constexpr float kSleepLinear = 0.3f;
constexpr float kSleepAngular = 0.3f;

bool slot_less(const engine::SlotId x, const engine::SlotId y) {
  return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

bool finite(const engine::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A pose code broke (a division by zero somewhere) is not handed to Bullet, whose trees it would spoil.
bool finite(const engine::Vec3 position, const engine::Quat rotation) {
  return finite(position) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
         std::isfinite(rotation.z) && std::isfinite(rotation.w);
}

template <class Record>
void erase_record(std::vector<std::unique_ptr<Record>>& list, Record& record) {
  const std::size_t index = record.index;
  if (index + 1 != list.size()) {
    list[index] = std::move(list.back());
    list[index]->index = index;
  }
  list.pop_back();
}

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
// Set-up
// =============================================================================================

PhysicsWorld::PhysicsWorld()
    : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
  world_.setGravity(to_bt(gravity_));
  // Sleeping bodies and static colliders keep their boxes; the world moves them itself when code does.
  world_.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& c : colliders_) {
    if (c->object) world_.removeCollisionObject(c->object.get());
    c->collider->record_ = nullptr;
  }
  for (auto& b : bodies_) {
    world_.removeRigidBody(b->body.get());
    b->rigidbody->record_ = nullptr;
  }
  for (auto& c : characters_) {
    world_.removeCollisionObject(c->object.get());
    c->controller->record_ = nullptr;
  }
  for (auto& b : boxes_2d_) b->box->record_ = nullptr;
}

PhysicsWorld* PhysicsWorld::current() {
  PhysicsSystem* system = PhysicsSystem::current();
  return system != nullptr ? &system->impl() : nullptr;
}

std::size_t PhysicsWorld::PairKeyHash::operator()(const PairKey& key) const {
  const std::hash<engine::SlotId> h;
  return h(key.a) * 31u + h(key.b);
}

PhysicsWorld::PairKey PhysicsWorld::key_of(const engine::SlotId a, const engine::SlotId b) {
  return slot_less(a, b) ? PairKey{a, b} : PairKey{b, a};
}

engine::Vec3 PhysicsWorld::center_of_mass(const BodyRecord& body) {
  return to_vec3(body.body->getWorldTransform().getOrigin());
}

// =============================================================================================
// Joining and leaving
// =============================================================================================

void PhysicsWorld::add_collider(Collider& collider) {
  if (collider.record_ != nullptr) return;
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->slot = collider.slot();
  record->owner = this;
  record->kind = shape_kind_of(collider);
  record->index = colliders_.size();
  for (const PairKey& key : ignored_) {
    if (key.a == record->slot || key.b == record->slot) record->has_ignores = true;
  }
  collider.record_ = record.get();
  colliders_.push_back(std::move(record));
  attachments_dirty_ = true;
}

void PhysicsWorld::remove_collider(Collider& collider) {
  ColliderRecord* record = collider.record_;
  // An exit callback run for this removal may remove the same collider again (destroying its object
  // at once): the outer call finishes the job.
  if (record == nullptr || record->leaving) return;
  record->leaving = true;
  const engine::SlotId slot = record->slot;
  end_contacts_of(slot);
  detach(*record);
  // The callbacks may have destroyed the component at once; then there is nothing to unlink.
  if (engine::resolve_component(slot) != nullptr) collider.record_ = nullptr;
  erase_record(colliders_, *record);
}

void PhysicsWorld::add_body(Rigidbody& rigidbody) {
  if (rigidbody.record_ != nullptr) return;
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = &rigidbody;
  record->slot = rigidbody.slot();
  record->mover_id = next_mover_id_++;
  record->owner = this;
  record->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, record->compound.get());
  record->body = std::make_unique<btRigidBody>(info);
  record->body->setUserIndex(static_cast<int>(RecordKind::body));
  record->body->setUserPointer(record.get());
  record->body->setUserIndex2(record->mover_id);
  record->body->setUserIndex3(0);  // Bullet starts it at -1, which would read as every flag
  record->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  record->written_position = {nan, nan, nan};
  record->index = bodies_.size();
  rigidbody.record_ = record.get();
  BodyRecord& body = *record;
  bodies_.push_back(std::move(record));
  apply_body_settings(body, last_step_);
  const engine::Vec3 position = rigidbody.transform().position();
  const engine::Quat rotation = rigidbody.transform().rotation();
  body.body->setWorldTransform(finite(position, rotation) ? to_bt(position, rotation)
                                                          : btTransform::getIdentity());
  body.body->setInterpolationWorldTransform(body.body->getWorldTransform());
  mark_subtree_dirty(rigidbody.game_object());
}

void PhysicsWorld::remove_body(Rigidbody& rigidbody) {
  BodyRecord* record = rigidbody.record_;
  if (record == nullptr) return;
  world_.removeRigidBody(record->body.get());
  // Its colliders stay; they find their new place (another body up the tree, or static) at the next sync.
  for (ColliderRecord* child : record->children) {
    child->body = nullptr;
    child->child_index = -1;
    child->attach_dirty = true;
  }
  for (ColliderRecord* rider : record->riders) {
    world_.removeCollisionObject(rider->object.get());
    rider->object.reset();
    rider->body = nullptr;
    rider->attach_dirty = true;
  }
  attachments_dirty_ = true;
  rigidbody.record_ = nullptr;
  erase_record(bodies_, *record);
}

void PhysicsWorld::add_character(CharacterController& controller) {
  if (controller.record_ != nullptr) return;
  auto record = std::make_unique<CharacterRecord>();
  record->controller = &controller;
  record->slot = controller.slot();
  record->mover_id = next_mover_id_++;
  record->object = std::make_unique<btCollisionObject>();
  record->object->setUserIndex(static_cast<int>(RecordKind::character));
  record->object->setUserPointer(record.get());
  record->object->setUserIndex2(record->mover_id);
  record->object->setUserIndex3(0);
  record->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  record->object->setActivationState(DISABLE_DEACTIVATION);
  record->index = characters_.size();
  controller.record_ = record.get();
  CharacterRecord& character = *record;
  characters_.push_back(std::move(record));
  sync_character(character);
  world_.addCollisionObject(character.object.get(), kCharacterGroup, collision_mask(kCharacterGroup));
  mark_subtree_dirty(controller.game_object());
}

void PhysicsWorld::remove_character(CharacterController& controller) {
  CharacterRecord* record = controller.record_;
  if (record == nullptr || record->leaving) return;
  record->leaving = true;
  const engine::SlotId slot = record->slot;
  end_contacts_of(slot);
  world_.removeCollisionObject(record->object.get());
  for (auto& c : colliders_) {
    if (c->character == record) {
      detach(*c);
      c->attach_dirty = true;
      attachments_dirty_ = true;
    }
  }
  if (engine::resolve_component(slot) != nullptr) controller.record_ = nullptr;
  erase_record(characters_, *record);
}

void PhysicsWorld::forget(const engine::SlotId collider) {
  for (auto it = ignored_.begin(); it != ignored_.end();) {
    it = (it->a == collider || it->b == collider) ? ignored_.erase(it) : std::next(it);
  }
}

void PhysicsWorld::mark_subtree_dirty(engine::GameObject& root) {
  for (Collider* c : root.get_components_in_children<Collider>()) {
    if (c->record_ != nullptr) c->record_->attach_dirty = true;
  }
  attachments_dirty_ = true;
}

void PhysicsWorld::resolve_attachments() {
  if (!attachments_dirty_) return;
  attachments_dirty_ = false;
  for (auto& c : colliders_) {
    if (!c->attach_dirty) continue;
    detach(*c);
    attach(*c);
    c->attach_dirty = false;
  }
}

void PhysicsWorld::detach(ColliderRecord& record) {
  if (record.object) {
    world_.removeCollisionObject(record.object.get());
    record.object.reset();
  }
  if (BodyRecord* body = record.body) {
    auto& children = body->children;
    children.erase(std::remove(children.begin(), children.end(), &record), children.end());
    auto& riders = body->riders;
    riders.erase(std::remove(riders.begin(), riders.end(), &record), riders.end());
    body->shape_dirty = true;
  }
  record.body = nullptr;
  record.character = nullptr;
  record.child_index = -1;
}

void PhysicsWorld::attach(ColliderRecord& record) {
  // The nearest body or character controller up the hierarchy carries the collider.
  for (const engine::GameObject* o = &record.collider->game_object(); o != nullptr;
       o = o->transform().parent().get()) {
    if (const auto* rigidbody = o->get_component<Rigidbody>();
        rigidbody != nullptr && rigidbody->record_ != nullptr) {
      record.body = rigidbody->record_;
      break;
    }
    if (const auto* controller = o->get_component<CharacterController>();
        controller != nullptr && controller->record_ != nullptr) {
      record.character = controller->record_;
      break;
    }
  }
  const engine::GameObject& object = record.collider->game_object();
  record.trigger = record.collider->is_trigger;
  record.spec = ShapeSpec::of(*record.collider, record.kind, object.transform().lossy_scale());
  if (record.kind == ShapeKind::mesh) record.mesh = static_cast<const MeshCollider*>(record.collider)->mesh;
  record.shape = record.spec.build(record.triangles);
  if (record.shape) record.shape->setUserPointer(&record);
  if (record.body != nullptr && !record.collider->is_trigger && record.kind != ShapeKind::mesh) {
    record.body->children.push_back(&record);
    record.body->shape_dirty = true;
    return;
  }
  if (record.body != nullptr) record.body->riders.push_back(&record);
  add_own_object(record);
}

void PhysicsWorld::add_own_object(ColliderRecord& record) {
  if (!record.shape) return;
  const bool rides = record.body != nullptr || record.character != nullptr;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(record.shape.get());
  object->setUserIndex(static_cast<int>(RecordKind::collider));
  object->setUserPointer(&record);
  const bool convex = record.shape->isConvex();
  object->setUserIndex3((record.has_ignores ? kHasIgnores : 0) |
                        (record.collider->is_trigger && convex ? kOverlapTrigger : 0));
  object->setUserIndex2(0);  // no mover; Bullet starts it at -1
  if (record.body != nullptr) object->setUserIndex2(record.body->mover_id);
  if (record.character != nullptr) object->setUserIndex2(record.character->mover_id);
  int flags = rides ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (record.collider->is_trigger) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    record.group = rides ? kBodyTriggerGroup : kStaticTriggerGroup;
  } else {
    record.group = rides ? kKinematicGroup : kStaticGroup;
  }
  object->setCollisionFlags(flags);
  // Static solid colliders sleep so that resting bodies skip them; triggers stay awake so that they
  // see what moves into them, whatever its state.
  object->setActivationState(record.group == kStaticGroup ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  const engine::Transform& t = record.collider->transform();
  record.placed_position = t.position();
  record.placed_rotation = t.rotation();
  object->setWorldTransform(finite(record.placed_position, record.placed_rotation)
                                ? to_bt(record.placed_position + record.placed_rotation * record.spec.offset,
                                        record.placed_rotation)
                                : btTransform::getIdentity());
  record.object = std::move(object);
  world_.addCollisionObject(record.object.get(), record.group, collision_mask(record.group));
}

void PhysicsWorld::end_contacts_of(const engine::SlotId party) {
  std::vector<ContactPair> ended = borrow_scratch();
  contacts_.remove_party(party, ended);
  deliver_ended(ended, party, false);
  return_scratch(ended);
}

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
  const engine::Transform& t = record.collider->transform();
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
  const engine::GameObject& body_object = record.rigidbody->game_object();
  for (ColliderRecord* child : record.children) {
    const ShapeSpec spec =
        ShapeSpec::of(*child->collider, child->kind, child->collider->transform().lossy_scale());
    if (!(spec == child->spec)) {
      child->spec = spec;
      child->shape = child->spec.build(child->triangles);
      if (child->shape) child->shape->setUserPointer(child);
      return true;
    }
    engine::Vec3 position = child->collider->center;
    engine::Quat rotation;
    pose_in_ancestor(child->collider->game_object(), body_object, position, rotation);
    if (!(position == child->child_position) || !(rotation == child->child_rotation)) return true;
  }
  return false;
}

void PhysicsWorld::rebuild_body_shape(BodyRecord& record) {
  record.shape_dirty = false;
  btCompoundShape& compound = *record.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  const engine::GameObject& body_object = record.rigidbody->game_object();
  const engine::Vec3 body_scale = body_object.transform().lossy_scale();
  // Child poses in the body object's frame, in world units; the centre of mass is their volume-weighted
  // middle, so a body whose collider sits off its origin still turns about the collider.
  engine::Vec3 weighted;
  float total = 0.0f;
  for (ColliderRecord* child : record.children) {
    engine::Vec3 position = child->collider->center;
    engine::Quat rotation;
    pose_in_ancestor(child->collider->game_object(), body_object, position, rotation);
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
  if (record.shape_dirty || body_children_changed(record)) rebuild_body_shape(record);
  btRigidBody& body = *record.body;
  engine::Transform& t = record.rigidbody->transform();
  if (record.kinematic && record.has_pending_move) {
    t.set_position(record.pending_move);
    record.has_pending_move = false;
  }
  const engine::Vec3 position = t.position();
  const engine::Quat rotation = t.rotation();
  if ((!record.kinematic && position == record.written_position && rotation == record.written_rotation) ||
      !finite(position, rotation)) {
    record.velocity_before_step = to_vec3(body.getLinearVelocity());
    return;
  }
  const btTransform pose = to_bt(position + rotation * record.center_of_mass, rotation);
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
    engine::Transform& t = record.rigidbody->transform();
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

// =============================================================================================
// Contact delivery
// =============================================================================================

void PhysicsWorld::deliver_contacts() {
  for (const ContactEvent& event : contacts_.events()) deliver(event.pair, event.phase, false);
  for (const ContactEvent& event : contacts_2d_.events()) deliver(event.pair, event.phase, true);
}

namespace {

bool takes_calls(const engine::Component* component) {
  return component != nullptr && component->is_active_and_enabled() &&
         !component->game_object().is_being_destroyed();
}

bool is_trigger_component(const engine::Component* component) {
  if (const auto* collider = dynamic_cast<const Collider*>(component)) return collider->is_trigger;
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

}  // namespace

void PhysicsWorld::deliver(const ContactPair& pair, const ContactPhase phase, const bool two_d) {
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
  if (const auto* collider = dynamic_cast<const Collider*>(component)) {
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
  if (const auto* collider = dynamic_cast<const Collider*>(component)) {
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
