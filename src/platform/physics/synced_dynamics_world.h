#pragma once
// Bullet's world with two changes to the step, both for a level full of moving NPC parts, where they
// were a large share of the step:
// - the bounding boxes of kinematic bodies and character capsules are left as the synchronisation
//   before the step just set them (Bullet would compute the same boxes again from the same poses);
// - a kinematic body's velocity, which Bullet works out from its last two poses, takes its turn from
//   the two rotations the synchronisation set rather than from the two rotation matrices.

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace hm::physics {

class SyncedDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;
};

}  // namespace hm::physics
