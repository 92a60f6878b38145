#include "platform/physics/synced_dynamics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_records.h"

namespace hm::physics {
namespace {

// Every kinematic body and character is placed, and its box updated, by PhysicsWorld::sync each step.
bool placed_by_sync(const btCollisionObject& object) {
  if (!object.isKinematicObject()) return false;
  const auto kind = static_cast<RecordKind>(object.getUserIndex());
  return kind == RecordKind::body || kind == RecordKind::character;
}

bool known(const engine::Quat q) {
  return !std::isnan(q.x);
}

// The turn from `from` to `to` per second, as Bullet's velocity from two poses has it: about the axis
// of the shorter way round, in world space.
btVector3 turn_rate(const engine::Quat from, const engine::Quat to, const btScalar seconds) {
  if (from == to) return {0, 0, 0};
  engine::Quat turn = (to * from.inverse()).normalized();
  if (turn.w < 0.0f) turn = {-turn.x, -turn.y, -turn.z, -turn.w};
  const btScalar angle = 2.0f * std::acos(std::min(turn.w, 1.0f));
  const btVector3 axis(turn.x, turn.y, turn.z);
  const btScalar length = axis.length();
  if (length < SIMD_EPSILON) return {0, 0, 0};
  return axis * (angle / (length * seconds));
}

}  // namespace

void SyncedDynamicsWorld::saveKinematicState(const btScalar timeStep) {
  if (timeStep == 0) return;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (body == nullptr || !body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING)
      continue;
    auto* record = static_cast<RecordKind>(body->getUserIndex()) == RecordKind::body
                       ? static_cast<BodyRecord*>(body->getUserPointer())
                       : nullptr;
    // Without both rotations known (a body just made kinematic, or placed by Bullet), Bullet's own way.
    if (record == nullptr || !known(record->posed_rotation) || !known(record->saved_rotation)) {
      body->saveKinematicState(timeStep);
      if (record != nullptr) record->saved_rotation = record->posed_rotation;
      continue;
    }
    const btTransform& pose = body->getWorldTransform();
    const btVector3 linear =
        (pose.getOrigin() - body->getInterpolationWorldTransform().getOrigin()) / timeStep;
    const btVector3 angular = turn_rate(record->saved_rotation, record->posed_rotation, timeStep);
    body->setLinearVelocity(linear);
    body->setAngularVelocity(angular);
    body->setInterpolationLinearVelocity(linear);
    body->setInterpolationAngularVelocity(angular);
    body->setInterpolationWorldTransform(pose);
    record->saved_rotation = record->posed_rotation;
  }
}

void SyncedDynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
    if (placed_by_sync(*object)) continue;
    updateSingleAabb(object);
  }
}

}  // namespace hm::physics
