/*
 * Answers spatial questions against the Bullet world (nearest ray hit, colliders within a sphere,
 * capsule sweep, footing below a character) and changes two world-wide settings, ignored pairs and
 * gravity. A query passes Bullet a callback object that filters by group first, then by layer or
 * mover id, and keeps the accepted result. The user index and user pointer on each Bullet object
 * lead from a raw hit back to the physics records. Rays, sphere overlaps and sweeps call
 * sync_for_query() before testing, so they see transforms moved since the last step; on a frame
 * not yet synchronised this can also deliver exit callbacks.
 */
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_groups.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hm::physics {
namespace {

// An unlimited ray still needs an end point for Bullet; nothing in a level lies farther away (units).
constexpr float kLongestRay = 100000.0f;

// The collider a query touched: an own object's record, or the compound child a body's part names.
ColliderRecord* collider_hit(const btCollisionObject* object, const int child_index) {
  // The user index says which record type the user pointer holds, so it must be read before the
  // cast. A character is not a collider and gives null, which the callbacks treat as no hit.
  switch (static_cast<RecordKind>(object->getUserIndex())) {
    case RecordKind::collider:
      return static_cast<ColliderRecord*>(object->getUserPointer());
    case RecordKind::body: {
      const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
      // The match is on the stored child_index, not on the place in the list, because
      // rebuild_body_shape() gives no index to children without a shape. With children A, B and C
      // where B has no shape, C is third in the list but has child_index 1.
      for (ColliderRecord* child : body->children) {
        if (child->child_index == child_index) return child;
      }
      return nullptr;
    }
    case RecordKind::character:
    case RecordKind::none:
      return nullptr;
  }
  return nullptr;
}

// A layer outside 0 to 31 matches no mask, not even one with all its bits set; the range test
// comes first so that layer_bit() is not asked for a bit the mask cannot hold.
bool layer_in(const ColliderRecord& record, const LayerMask mask) {
  const int layer = record.holder->layer();
  return layer >= 0 && layer < 32 && (mask & layer_bit(layer)) != 0;
}

// Solid groups are always searched; the two trigger groups join them only for
// TriggerQuery::collide.
int query_groups(const TriggerQuery triggers) {
  const int solid = kStaticGroup | kDynamicGroup | kKinematicGroup;
  return triggers == TriggerQuery::collide ? solid | kStaticTriggerGroup | kBodyTriggerGroup : solid;
}

// Keeps the nearest hit whose collider is on a wanted layer. A collider with its own object is
// judged in needsCollision(), before any shape test; a body's parts can sit on different layers,
// so they are judged once the part hit is known.
class NearestRay : public btCollisionWorld::RayResultCallback {
 public:
  NearestRay(const LayerMask mask, const int groups) : mask_(mask) {
    m_collisionFilterGroup = kAllGroups;
    m_collisionFilterMask = groups;
  }

  // Replaces Bullet's two-way filter: only the object's group is compared with the ray's mask, and
  // the object's own mask plays no part.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((proxy->m_collisionFilterGroup & m_collisionFilterMask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (static_cast<RecordKind>(object->getUserIndex()) != RecordKind::collider)
      return true;  // a body: per part
    return layer_in(*static_cast<const ColliderRecord*>(object->getUserPointer()), mask_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, const bool normal_in_world) override {
    // For a compound shape Bullet reports the child's index in m_triangleIndex; without shape
    // info, -1 is passed.
    const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* record = collider_hit(result.m_collisionObject, child);
    // Returning the fraction unchanged leaves the ray at its present length, so an unwanted
    // collider does not hide what lies behind it. If one is met at 0.2 while the fraction is still
    // 1.0, a wanted one at 0.6 is still accepted.
    if (record == nullptr || !layer_in(*record, mask_)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    record_ = record;
    // A normal given in the hit object's frame is turned by that object's rotation, so that
    // normal_ is in world space.
    normal_ = normal_in_world
                  ? result.m_hitNormalLocal
                  : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  ColliderRecord* record() const { return record_; }
  const btVector3& normal() const { return normal_; }

 private:
  LayerMask mask_;
  // Stays null until a hit is accepted; raycast() reads that as a miss.
  ColliderRecord* record_ = nullptr;
  btVector3 normal_{0, 0, 0};
};

// Collects the colliders touching the probe, each once. Bullet calls back per contact point, so
// one collider can be reported several times; the stamp marks those already listed without
// searching the output.
class SphereOverlap : public btCollisionWorld::ContactResultCallback {
 public:
  SphereOverlap(const btCollisionObject& probe, const LayerMask mask, const std::uint32_t stamp,
                std::vector<Collider*>& out)
      : probe_(probe), mask_(mask), stamp_(stamp), out_(out) {
    m_collisionFilterGroup = kAllGroups;
    m_collisionFilterMask = query_groups(TriggerQuery::collide);
  }

  btScalar addSingleResult(btManifoldPoint& /*point*/, const btCollisionObjectWrapper* wrap0, int /*part0*/,
                           const int index0, const btCollisionObjectWrapper* wrap1, int /*part1*/,
                           const int index1) override {
    // Bullet may put the probe on either side of the pair, and the child index has to come from
    // the same side as the other object.
    const bool first_is_probe = wrap0->getCollisionObject() == &probe_;
    const btCollisionObject* other =
        first_is_probe ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    ColliderRecord* record = collider_hit(other, first_is_probe ? index1 : index0);
    if (record == nullptr || record->query_stamp == stamp_ || !layer_in(*record, mask_)) return 0.0f;
    record->query_stamp = stamp_;
    out_.push_back(record->collider);
    return 0.0f;
  }

 private:
  const btCollisionObject& probe_;
  LayerMask mask_;
  std::uint32_t stamp_;
  std::vector<Collider*>& out_;
};

// Finds the first solid surface that blocks a moving capsule. Triggers are left out by the group
// mask.
class CharacterSweep : public btCollisionWorld::ConvexResultCallback {
 public:
  CharacterSweep(const int mover_id, const btVector3& direction)
      : mover_id_(mover_id), direction_(direction) {
    m_collisionFilterGroup = kAllGroups;
    m_collisionFilterMask = kStaticGroup | kDynamicGroup | kKinematicGroup;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((proxy->m_collisionFilterGroup & m_collisionFilterMask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Objects that carry the character's own mover id are passed over. An index of 0 marks an
    // object tied to no mover, so it is tested whatever mover_id_ is.
    return object->getUserIndex2() == 0 || object->getUserIndex2() != mover_id_;
  }

  // The normal is compared with the motion in world space. Moving along (1, 0, 0), a wall with
  // normal (-1, 0, 0) gives -1 and is kept; a floor with normal (0, 1, 0) gives 0 and is skipped,
  // so standing on it does not stop a level move. A skipped surface leaves the fraction alone, so
  // later surfaces can still be hit.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, const bool normal_in_world) override {
    const btVector3 normal = normal_in_world ? result.m_hitNormalLocal
                                             : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                   result.m_hitNormalLocal;
    // A surface the capsule is already leaving does not hold it back.
    if (normal.dot(direction_) >= 0.0f) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    normal_ = normal;
    point_ = result.m_hitPointLocal;  // world space for sweeps, whatever the name says
    hit_ = true;
    return result.m_hitFraction;
  }

  bool hit() const { return hit_; }
  const btVector3& normal() const { return normal_; }
  const btVector3& point() const { return point_; }

 private:
  int mover_id_;
  btVector3 direction_;
  btVector3 normal_{0, 1, 0};
  btVector3 point_{0, 0, 0};
  bool hit_ = false;
};

// A ray for the character's footing: solid surfaces only, never the character or its riders. Bullet's
// default ray against a convex shape is approximate: on a box as shallow as a stair tread it missed the
// top a few centimetres in from the edge, so the edge of a step looked like a drop and the capsule
// stayed below. The exact cast costs little for this one short ray per step.
class FootingRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  FootingRay(const int mover_id, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), mover_id_(mover_id) {
    m_collisionFilterGroup = kAllGroups;
    m_collisionFilterMask = kStaticGroup | kDynamicGroup | kKinematicGroup;
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if ((proxy->m_collisionFilterGroup & m_collisionFilterMask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object->getUserIndex2() == 0 || object->getUserIndex2() != mover_id_;
  }

 private:
  int mover_id_;
};

}  // namespace

// The direction may have any finite length above zero. On a false return `hit` is left untouched.
bool PhysicsWorld::raycast(const engine::Vec3 origin, const engine::Vec3 direction, RaycastHit& hit,
                           const float max_distance, const LayerMask mask, const TriggerQuery triggers) {
  const float length = direction.length();
  // Written as !(max_distance > 0) so that NaN is refused too; infinity passes and is cut to
  // kLongestRay below.
  if (!finite(origin) || !std::isfinite(length) || length <= 0.0f || !(max_distance > 0.0f)) return false;
  sync_for_query();
  const float reach = std::min(max_distance, kLongestRay);
  const engine::Vec3 end = origin + direction / length * reach;
  NearestRay ray(mask, query_groups(triggers));
  world_.rayTest(to_bt(origin), to_bt(end), ray);
  if (ray.record() == nullptr) return false;
  const float fraction = ray.m_closestHitFraction;
  ColliderRecord& record = *ray.record();
  hit.point = origin + (end - origin) * fraction;
  hit.normal = to_vec3(ray.normal()).normalized();
  // The fraction runs along the clamped ray: with a reach of 50 and a fraction of 0.25 the
  // distance is 12.5.
  hit.distance = reach * fraction;
  hit.collider = record.collider;
  hit.rigidbody = record.body != nullptr ? record.body->rigidbody : nullptr;
  hit.object = record.holder;
  return true;
}

// `out` is emptied even when the input is refused, so old results never remain. Triggers are
// included in the result.
void PhysicsWorld::overlap_sphere(const engine::Vec3 center, const float radius, std::vector<Collider*>& out,
                                  const LayerMask mask) {
  out.clear();
  if (!finite(center) || !std::isfinite(radius) || radius <= 0.0f) return;
  sync_for_query();
  btSphereShape shape(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(to_bt(center, engine::Quat{}));
  // A new stamp for each query makes the marks left by earlier ones count as unseen.
  SphereOverlap overlap(probe, mask, ++query_stamp_, out);
  world_.contactTest(&probe, overlap);
}

SweepHit PhysicsWorld::sweep_character(const CharacterRecord& character, const engine::Vec3 from,
                                       const engine::Vec3 to) {
  SweepHit result;
  const engine::Vec3 motion = to - from;
  // Moves of a millionth of a unit or less count as no motion and report no hit.
  if (motion.length_squared() <= 1e-12f || !finite(motion)) return result;
  sync_for_query();
  CharacterSweep sweep(character.mover_id, to_bt(motion));
  // The shape is fetched after the synchronisation, which replaces it when the controller's radius
  // or height has changed. The capsule stays upright at both ends.
  world_.convexSweepTest(character.shape.get(), to_bt(from, engine::Quat{}), to_bt(to, engine::Quat{}), sweep,
                         0.0f);
  if (!sweep.hit()) return result;
  result.hit = true;
  // A share of the way from `from` to `to`: 0.3 of a 2 unit move means 0.6 units were free.
  result.fraction = sweep.m_closestHitFraction;
  result.normal = to_vec3(sweep.normal()).normalized();
  result.point = to_vec3(sweep.point());
  return result;
}

// Returns the upward part of the normal of the nearest surface below: 1 on level ground, 0.5 on a
// 60 degree slope, and -1 when nothing is in range or the input is refused. It does not
// synchronise, so it sees objects where Bullet last had them.
float PhysicsWorld::ground_below(const CharacterRecord& character, const engine::Vec3 from,
                                 const float distance) {
  if (!finite(from) || !(distance > 0.0f)) return -1.0f;
  const btVector3 start = to_bt(from);
  const btVector3 end = to_bt(from - engine::Vec3::up() * distance);
  FootingRay ray(character.mover_id, start, end);
  world_.rayTest(start, end, ray);
  return ray.hasHit() ? ray.m_hitNormalWorld.normalized().y() : -1.0f;
}

// The pair is stored by slot, so it is remembered even for a collider that has no record at the
// moment. A call that changes nothing returns before any refresh or callback.
void PhysicsWorld::ignore_collision(Collider& a, Collider& b, const bool ignore) {
  if (&a == &b) return;
  const PairKey key = key_of(a.slot(), b.slot());
  if (ignore) {
    if (!ignored_.insert(key).second) return;
  } else if (ignored_.erase(key) == 0) {
    return;
  }
  // Both records learn of it now; pairs Bullet already holds are dropped or found again at once.
  for (ColliderRecord* record : {a.record_, b.record_}) {
    if (record == nullptr) continue;
    // Recomputed from the whole set, since other pairs may remain: if A ignores B and C, taking B
    // back must leave A flagged because of C.
    record->has_ignores = false;
    for (const PairKey& k : ignored_) {
      if (k.a == record->slot || k.b == record->slot) record->has_ignores = true;
    }
    if (record->object) {
      // Only the kHasIgnores bit is replaced; the other flags in this index are kept.
      const int flags = record->object->getUserIndex3() & ~kHasIgnores;
      record->object->setUserIndex3(flags | (record->has_ignores ? kHasIgnores : 0));
      world_.refreshBroadphaseProxy(record->object.get());
    } else if (record->body != nullptr) {
      world_.refreshBroadphaseProxy(record->body->body.get());
    }
  }
  if (ignore && a.record_ != nullptr && b.record_ != nullptr) {
    // A pair that stops touching because it is ignored ends like any other contact.
    std::vector<ContactPair> ended = borrow_scratch();
    // The pair leaves the tracker before its callbacks run. Those may destroy either collider, so
    // `a` and `b` are not used after this call; the borrowed list is out of scratch_ meanwhile, so
    // a nested call cannot overwrite it.
    contacts_.remove_pair(a.slot(), b.slot(), ended);
    for (const ContactPair& pair : ended) deliver(pair, ContactPhase::exit, false);
    return_scratch(ended);
  }
}

bool PhysicsWorld::ignored(const ColliderRecord& a, const ColliderRecord& b) const {
  return ignored_.count(key_of(a.slot, b.slot)) != 0;
}

// A gravity that is not finite is refused and the old one stays.
void PhysicsWorld::set_gravity(const engine::Vec3 gravity) {
  if (!finite(gravity)) return;
  gravity_ = gravity;
  world_.setGravity(to_bt(gravity));
  // Bullet's world setter passes over sleeping bodies, so each simulated body that uses gravity is
  // set here and woken; otherwise one at rest would stay put under the new pull. Kinematic bodies
  // get gravity_ from apply_body_settings() if they become simulated with gravity on.
  for (auto& b : bodies_) {
    if (b->gravity && !b->kinematic) {
      b->body->setGravity(to_bt(gravity));
      b->body->activate(true);
    }
  }
}

}  // namespace hm::physics
