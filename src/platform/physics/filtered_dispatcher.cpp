#include "platform/physics/filtered_dispatcher.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"

namespace hm::physics {
namespace {

const ColliderRecord* collider_of(const btCollisionShape* shape) {
  return shape != nullptr ? static_cast<const ColliderRecord*>(shape->getUserPointer()) : nullptr;
}

// Shapes of colliders carry their record; a pair is skipped only when both have ignore pairs.
bool shapes_may_collide(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  const ColliderRecord* a = collider_of(shape0);
  const ColliderRecord* b = collider_of(shape1);
  if (a == nullptr || b == nullptr || !a->has_ignores || !b->has_ignores) return true;
  return !a->owner->ignored(*a, *b);
}

}  // namespace

// Bullet's child-pair hooks are global. They are set and never cleared: the filter reads only the
// records the shapes point at, so it is right for every physics world alive at the same time.
FilteredDispatcher::FilteredDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
  gCompoundChildShapePairCallback = shapes_may_collide;
  gCompoundCompoundChildShapePairCallback = shapes_may_collide;
}

bool FilteredDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
  if (!btCollisionDispatcher::needsCollision(body0, body1)) return false;
  const int mover0 = body0->getUserIndex2();
  if (mover0 != 0 && mover0 == body1->getUserIndex2()) return false;
  const int flags0 = body0->getUserIndex3();
  const int flags1 = body1->getUserIndex3();
  if ((flags0 & kOverlapTrigger) != 0 && !body1->getCollisionShape()->isConcave()) return false;
  if ((flags1 & kOverlapTrigger) != 0 && !body0->getCollisionShape()->isConcave()) return false;
  if ((flags0 & kHasIgnores) != 0 && (flags1 & kHasIgnores) != 0) {
    return shapes_may_collide(body0->getCollisionShape(), body1->getCollisionShape());
  }
  return true;
}

}  // namespace hm::physics
