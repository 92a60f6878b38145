#include "platform/physics/synced_dynamics_world.h"

#include "platform/physics/physics_records.h"

namespace hm::physics {
namespace {

// Every kinematic body and character is placed, and its box updated, by PhysicsWorld::sync each step.
bool placed_by_sync(const btCollisionObject& object) {
  if (!object.isKinematicObject()) return false;
  const auto kind = static_cast<RecordKind>(object.getUserIndex());
  return kind == RecordKind::body || kind == RecordKind::character;
}

}  // namespace

void SyncedDynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
    if (placed_by_sync(*object)) continue;
    updateSingleAabb(object);
  }
}

}  // namespace hm::physics
