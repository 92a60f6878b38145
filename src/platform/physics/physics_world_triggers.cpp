/*
 * Turns overlaps with trigger volumes into contact pairs. gather_trigger_overlaps walks the
 * broadphase's candidate pairs, drops those with no trigger, within one body or against a concave
 * shape, and hands the rest to add_trigger_overlap. That method uses the kind of the other object
 * to find its record, runs the convex test and adds hits to contacts_. Nothing outside the
 * broadphase's list is looked at, so its pairs decide what can be found.
 */
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace hm::physics {
namespace {

// Two convex shapes overlap when their cores (the shapes less their margins) are closer than the two
// margins together; the distance query never needs the penetration solver.
bool convex_overlap(const btCollisionShape& a, const btTransform& pose_a, const btCollisionShape& b,
                    const btTransform& pose_b) {
  // The casts are unchecked, so both shapes must be convex.
  const auto& convex_a = static_cast<const btConvexShape&>(a);
  const auto& convex_b = static_cast<const btConvexShape&>(b);
  btGjkEpaSolver2::sResults results;
  const btVector3 guess = pose_b.getOrigin() - pose_a.getOrigin();
  if (!btGjkEpaSolver2::Distance(&convex_a, pose_a, &convex_b, pose_b, guess, results)) {
    // Distance also returns false when the cores themselves intersect; the status tells that
    // overlap from a failed query, which counts as no overlap.
    return results.status == btGjkEpaSolver2::sResults::Penetrating;
  }
  // With margins of 0.04 each, cores 0.07 apart overlap (0.07 < 0.08), while cores exactly 0.08
  // apart do not.
  return results.distance < convex_a.getMargin() + convex_b.getMargin();
}

bool boxes_overlap(const btCollisionShape& a, const btTransform& pose_a, const btCollisionShape& b,
                   const btTransform& pose_b) {
  btVector3 min_a;
  btVector3 max_a;
  btVector3 min_b;
  btVector3 max_b;
  a.getAabb(pose_a, min_a, max_a);
  b.getAabb(pose_b, min_b, max_b);
  return TestAabbAgainstAabb2(min_a, max_a, min_b, max_b);
}

}  // namespace

void PhysicsWorld::gather_trigger_overlaps() {
  btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    const bool trigger0 = (o0->getUserIndex3() & kOverlapTrigger) != 0;
    const bool trigger1 = (o1->getUserIndex3() & kOverlapTrigger) != 0;
    if (!trigger0 && !trigger1) continue;
    const int mover = o0->getUserIndex2();
    // Zero identifies no body, so two objects that both carry 0 are still tested.
    if (mover != 0 && mover == o1->getUserIndex2()) continue;  // parts of one body
    // When both are triggers, the first takes the trigger role and the pair is handled in that
    // direction only.
    const btCollisionObject& trigger = trigger0 ? *o0 : *o1;
    const btCollisionObject& other = trigger0 ? *o1 : *o0;
    if (other.getCollisionShape()->isConcave()) continue;  // Bullet's own contacts report it
    add_trigger_overlap(*static_cast<const ColliderRecord*>(trigger.getUserPointer()), other);
  }
}

void PhysicsWorld::add_trigger_overlap(const ColliderRecord& trigger, const btCollisionObject& other) {
  const btCollisionShape& shape = *trigger.shape;
  const btTransform& pose = trigger.object->getWorldTransform();
  ContactPair pair;
  pair.a = trigger.slot;
  pair.trigger = true;
  const auto report = [&](const engine::SlotId slot, const engine::Vec3 position,
                          const engine::Vec3 velocity) {
    pair.b = slot;
    pair.point = position;
    pair.velocity_b = velocity;
    contacts_.add(pair);
  };
  // The user index says which record type the user pointer holds; the two must agree or the casts
  // below are invalid.
  switch (static_cast<RecordKind>(other.getUserIndex())) {
    case RecordKind::collider: {
      const auto& record = *static_cast<const ColliderRecord*>(other.getUserPointer());
      if (record.has_ignores && trigger.has_ignores && ignored(trigger, record)) return;
      if (convex_overlap(shape, pose, *record.shape, other.getWorldTransform())) {
        report(record.slot, to_vec3(other.getWorldTransform().getOrigin()), {});
      }
      return;
    }
    case RecordKind::body: {
      const auto& body = *static_cast<const BodyRecord*>(other.getUserPointer());
      // Each overlapping child adds its own contact, so one body can be reported several times; an
      // ignored child does not hide its siblings.
      for (const ColliderRecord* child : body.children) {
        if (child->child_index < 0) continue;
        if (child->has_ignores && trigger.has_ignores && ignored(trigger, *child)) continue;
        // For an unrotated body at (10, 0, 0), a child placed at (0, 2, 0) in the compound ends up
        // at (10, 2, 0).
        const btTransform child_pose =
            other.getWorldTransform() * body.compound->getChildTransform(child->child_index);
        // The broadphase compared only the box of the whole body, so this cheap test discards
        // distant children before the costlier distance query.
        if (!boxes_overlap(shape, pose, *child->shape, child_pose)) continue;
        if (convex_overlap(shape, pose, *child->shape, child_pose)) {
          report(child->slot, to_vec3(child_pose.getOrigin()), body.velocity_before_step);
        }
      }
      return;
    }
    case RecordKind::character: {
      const auto& character = *static_cast<const CharacterRecord*>(other.getUserPointer());
      if (convex_overlap(shape, pose, *character.shape, other.getWorldTransform())) {
        report(character.slot, to_vec3(other.getWorldTransform().getOrigin()),
               character.controller->velocity());
      }
      return;
    }
    case RecordKind::none:
      return;
  }
}

}  // namespace hm::physics
