#pragma once
// Bullet's world with one change to the step: the bounding boxes of kinematic bodies and character
// capsules are left as the synchronisation before the step just set them. Bullet would compute the
// same boxes again from the same poses; for a level full of moving NPC parts that was a large share
// of the step.

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace hm::physics {

class SyncedDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override;
};

}  // namespace hm::physics
