#pragma once
// Bullet's dispatcher with the pairs that must not collide taken out before their narrow phase: the
// parts of one body (or one character and what rides on it), pairs named by ignore_collision, and
// convex triggers, whose overlaps need no contact points (the physics world tests them after the
// step with a plain distance query, which costs a fraction of Bullet's penetration solver).
// Parts inside a body's compound shape are filtered by the child-pair callbacks it installs.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace hm::physics {

// Bits in a collision object's third user index.
enum ObjectFlag : int {
  kHasIgnores = 1 << 0,      // some ignore_collision pair names its collider
  kOverlapTrigger = 1 << 1,  // a convex trigger: the physics world tests its overlaps itself
};

class FilteredDispatcher : public btCollisionDispatcher {
 public:
  explicit FilteredDispatcher(btCollisionConfiguration* configuration);
  FilteredDispatcher(const FilteredDispatcher&) = delete;
  FilteredDispatcher& operator=(const FilteredDispatcher&) = delete;

  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

}  // namespace hm::physics
