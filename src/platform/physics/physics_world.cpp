#include "platform/physics/physics_world.h"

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

// A body slower than these (units per second, radians per second) for two seconds falls asleep.
constexpr float kSleepLinear = 0.3f;
constexpr float kSleepAngular = 0.3f;
// A moving object's broadphase box reaches this many half sizes ahead of it, so that a crowd of
// walking NPC parts is refiled in the box tree every few steps instead of every step; what the fatter
// boxes let through, the narrow phase and the trigger test sort out.
constexpr float kBoxPrediction = 0.5f;
// Kinematic parts meet only triggers and simulated bodies, never each other, so their boxes can reach
// further ahead: refiled less often, at the cost of a few more box tests against triggers.
constexpr float kMoverBoxPrediction = 2.0f;
// Kinematic body parts and character capsules are filed apart from everything else in the
// broadphase, which is right only while none of them meets another.
constexpr int kMoverGroups = kKinematicGroup | kCharacterGroup;
static_assert((collision_mask(kKinematicGroup) & kMoverGroups) == 0 &&
              (collision_mask(kCharacterGroup) & kMoverGroups) == 0);

bool slot_less(const engine::SlotId x, const engine::SlotId y) {
  return x.index != y.index ? x.index < y.index : x.generation < y.generation;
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

}  // namespace

// =============================================================================================
// Set-up
// =============================================================================================

PhysicsWorld::PhysicsWorld()
    : dispatcher_(&configuration_),
      broadphase_(kMoverGroups),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
  world_.setGravity(to_bt(gravity_));
  // Sleeping bodies and static colliders keep their boxes; the world moves them itself when code does.
  world_.setForceUpdateAllAabbs(false);
  broadphase_.set_prediction(kMoverBoxPrediction, kBoxPrediction);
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
  record->holder = &collider.game_object();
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
  record->holder = &rigidbody.game_object();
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
    // The compound names this part's shape until the body's shape is built again, at the next query
    // or step: a shotgun's later pellets in the frame a limb came off cast into it. The shape lives
    // until then, and its part maps to no collider meanwhile.
    if (record.child_index >= 0 && record.shape) body->retired_shapes.push_back(std::move(record.shape));
    attachments_dirty_ = true;
  }
  record.body = nullptr;
  record.character = nullptr;
  record.child_index = -1;
}

void PhysicsWorld::attach(ColliderRecord& record) {
  // The nearest body or character controller up the hierarchy carries the collider.
  for (const engine::GameObject* o = record.holder; o != nullptr; o = o->transform().parent().get()) {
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
  const engine::GameObject& object = *record.holder;
  record.trigger = record.collider->is_trigger;
  record.inputs = ShapeInputs::of(*record.collider, record.kind, object.transform().lossy_scale());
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
  // Colliders under a character controller count as static ones that move with it: they meet bodies and
  // other triggers but not level geometry, and never their own character.
  const bool rides = record.body != nullptr;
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
  const engine::Transform& t = record.holder->transform();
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

}  // namespace hm::physics
