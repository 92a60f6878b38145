#pragma once
// Bullet's dispatcher with the pairs that must not collide taken out before their narrow phase: the
// parts of one body (or one character and what rides on it), and pairs named by ignore_collision.
// Parts inside a body's compound shape are filtered by the child-pair callbacks it installs.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace hm::physics {

class FilteredDispatcher : public btCollisionDispatcher {
 public:
  explicit FilteredDispatcher(btCollisionConfiguration* configuration);
  ~FilteredDispatcher() override;
  FilteredDispatcher(const FilteredDispatcher&) = delete;
  FilteredDispatcher& operator=(const FilteredDispatcher&) = delete;

  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

}  // namespace hm::physics
