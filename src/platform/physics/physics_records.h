#pragma once
// What the physics world keeps for each component it simulates. Records are owned by the world; a
// component points at its record while it takes part, and Bullet objects point back through their
// user pointer, tagged with the record kind in their user index.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/physics/collider_shape.h"
#include "platform/render/mesh.h"

namespace hm::engine {
class GameObject;
}

namespace hm::physics {

class Collider;
class Rigidbody;
class CharacterController;
class BoxCollider2D;
class PhysicsWorld;
struct BodyRecord;
struct CharacterRecord;

enum class RecordKind : int { none = 0, collider = 1, body = 2, character = 3 };

struct ColliderRecord {
  Collider* collider = nullptr;
  // The object the component sits on. A component never changes objects and its record goes before
  // the object does, so the pointer saves a handle look-up on every use.
  engine::GameObject* holder = nullptr;
  engine::SlotId slot;
  ShapeKind kind = ShapeKind::box;
  engine::Asset<render::Mesh> mesh;  // keeps a mesh collider's triangles alive while Bullet reads them
  ShapeSpec spec;                    // what `shape` was built for
  ShapeInputs inputs;                // what `spec` was worked out from
  std::unique_ptr<btStridingMeshInterface> triangles;
  std::unique_ptr<btCollisionShape> shape;  // null: the collider has nothing to collide with
  // Exactly one of these carries the shape: a body's compound (child `child_index`) or an own object.
  BodyRecord* body = nullptr;            // the body it moves with, when attached to one
  CharacterRecord* character = nullptr;  // the character it rides on, when under one
  int child_index = -1;
  std::unique_ptr<btCollisionObject> object;  // static colliders, triggers, mesh colliders on bodies
  int group = 0;
  engine::Vec3 placed_position;  // the own object's last pose, to notice code moving it
  engine::Quat placed_rotation;
  engine::Vec3 child_position;  // pose inside the body's compound, to notice it changing
  engine::Quat child_rotation;
  bool attach_dirty = true;       // the body it belongs to must be looked up again
  bool trigger = false;           // is_trigger as it was when attached
  bool leaving = false;           // being removed: its exit callbacks are running
  bool has_ignores = false;       // some ignore_collision pair names it
  std::uint32_t query_stamp = 0;  // the last overlap query that reported it
  PhysicsWorld* owner = nullptr;
  std::size_t index = 0;  // in the world's list
};

struct BodyRecord {
  Rigidbody* rigidbody = nullptr;
  engine::GameObject* holder = nullptr;  // the body's object, as for ColliderRecord::holder
  engine::SlotId slot;
  std::unique_ptr<btCompoundShape> compound;
  // Shapes of parts that left while the compound still names them: freed when it is built again.
  std::vector<std::unique_ptr<btCollisionShape>> retired_shapes;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> children;  // compound children, in child order
  std::vector<ColliderRecord*> riders;    // own objects (triggers, meshes) that follow the body
  bool shape_dirty = true;
  engine::Vec3 center_of_mass;    // in the object's rotated frame, world units, from the object origin
  engine::Vec3 written_position;  // what the last write-back put into the transform
  engine::Quat written_rotation;
  std::uint32_t synced_version = 0;  // the transform's world version when Bullet last took its pose
  // The turn Bullet holds for a kinematic body, as last set (NaN: not known).
  engine::Quat posed_rotation{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f};
  // The turn of the pose Bullet last worked a kinematic velocity from (NaN: not known).
  engine::Quat saved_rotation{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f};
  engine::Vec3 velocity_before_step;
  engine::Vec3 pending_move;
  bool has_pending_move = false;
  // The component's settings as last applied to Bullet.
  float mass = -1.0f;
  float drag = -1.0f;
  float angular_drag = -1.0f;
  bool kinematic = false;
  bool gravity = true;
  bool freeze_rotation = false;
  float damping_step = 0.0f;  // the step length the damping was worked out for
  int group = 0;
  int mover_id = 0;  // shared with the objects that ride on it, which never touch it
  PhysicsWorld* owner = nullptr;
  std::size_t index = 0;
};

struct CharacterRecord {
  CharacterController* controller = nullptr;
  engine::SlotId slot;
  std::unique_ptr<btConvexShape> shape;
  std::unique_ptr<btCollisionObject> object;
  float radius = -1.0f;
  float height = -1.0f;
  int mover_id = 0;
  bool leaving = false;
  std::size_t index = 0;
};

struct Box2DRecord {
  BoxCollider2D* box = nullptr;
  engine::SlotId slot;
  bool leaving = false;
  std::size_t index = 0;
};

}  // namespace hm::physics
