#pragma once
// The Bullet world behind PhysicsSystem: it owns a record for every enabled body, collider, character
// controller and 2D box, keeps Bullet's objects in step with the scene's transforms, steps, writes
// the bodies back, and turns Bullet's contact manifolds into the engine's contact callbacks.
//
// Files: physics_world.cpp (set-up; joining and leaving), physics_world_sync.cpp (synchronisation;
// the step), physics_world_contacts.cpp (contact delivery), physics_world_triggers.cpp (trigger
// overlaps), physics_world_queries.cpp (queries), physics_world_2d.cpp (2D boxes).

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/engine/contact.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/filtered_dispatcher.h"
#include "platform/physics/mover_broadphase.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/synced_dynamics_world.h"

namespace hm::engine {
class World;
class GameObject;
}  // namespace hm::engine

namespace hm::physics {

class Collider;
class Rigidbody;
class CharacterController;
class BoxCollider2D;

// What a character's sweep ran into first.
struct SweepHit {
  float fraction = 1.0f;  // of the way from start to end
  engine::Vec3 normal;    // of the surface, unit, world space
  engine::Vec3 point;     // where the capsule touched it, world space
  bool hit = false;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // The current World's physics world, or null when it has no PhysicsSystem.
  static PhysicsWorld* current();

  // --- Joining and leaving (component enable and disable callbacks) ---------------------------
  void add_collider(Collider& collider);
  void remove_collider(Collider& collider);
  void add_body(Rigidbody& rigidbody);
  void remove_body(Rigidbody& rigidbody);
  void add_character(CharacterController& controller);
  void remove_character(CharacterController& controller);
  void add_box_2d(BoxCollider2D& box);
  void remove_box_2d(BoxCollider2D& box);
  void forget(engine::SlotId collider);  // a destroyed collider's ignore pairs

  // --- The frame loop -------------------------------------------------------------------------
  void step(float seconds);
  void deliver_contacts();
  void shutdown() { delivering_ = false; }

  // --- Queries (physics_world_queries.cpp) ------------------------------------------------------
  bool raycast(engine::Vec3 origin, engine::Vec3 direction, RaycastHit& hit, float max_distance,
               LayerMask mask, TriggerQuery triggers);
  void overlap_sphere(engine::Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask);
  void ignore_collision(Collider& a, Collider& b, bool ignore);
  bool ignored(const ColliderRecord& a, const ColliderRecord& b) const;
  engine::Vec3 gravity() const { return gravity_; }
  void set_gravity(engine::Vec3 gravity);
  // Sweeps a character's capsule, centred at `from`, to `to`, against everything solid but itself.
  SweepHit sweep_character(const CharacterRecord& character, engine::Vec3 from, engine::Vec3 to);
  // The up component of the normal of the first solid surface a ray from `from` straight down meets
  // within `distance`, ignoring the character and what rides on it; -1 when it meets none.
  float ground_below(const CharacterRecord& character, engine::Vec3 from, float distance);
  // Applies the body's fields (mass, kinematic flag, gravity...) to Bullet now, so that a push
  // right after a change uses the new mass.
  void refresh_body(BodyRecord& record) { apply_body_settings(record, last_step_); }
  // Puts a character's capsule where its object now stands.
  void sync_character(CharacterRecord& record);
  // Brings Bullet up to date with the scene before a query, at most once per frame for poses.
  void sync_for_query();

  // Where a body's centre of mass is, in world space.
  static engine::Vec3 center_of_mass(const BodyRecord& body);

 private:
  struct PairKey {
    engine::SlotId a;
    engine::SlotId b;
    bool operator==(const PairKey&) const = default;
  };
  struct PairKeyHash {
    std::size_t operator()(const PairKey& key) const;
  };
  struct Party {
    engine::SlotId slot;
    ColliderRecord* collider = nullptr;
    CharacterRecord* character = nullptr;
    bool trigger = false;
    engine::Vec3 velocity;
  };

  static PairKey key_of(engine::SlotId a, engine::SlotId b);

  // Joining and leaving.
  void resolve_attachments();
  void detach(ColliderRecord& record);
  void attach(ColliderRecord& record);
  void mark_subtree_dirty(engine::GameObject& root);
  void end_contacts_of(engine::SlotId party);
  void add_own_object(ColliderRecord& record);

  // Synchronisation.
  void sync();
  void sync_collider(ColliderRecord& record);
  void sync_body(BodyRecord& record, float step_seconds);
  void apply_body_settings(BodyRecord& record, float step_seconds);
  void rebuild_body_shape(BodyRecord& record);
  bool body_children_changed(BodyRecord& record);

  // The step.
  void write_back();
  void gather_contacts();
  void gather_trigger_overlaps();  // physics_world_triggers.cpp
  void add_trigger_overlap(const ColliderRecord& trigger, const btCollisionObject& other);
  Party party_of(const btCollisionObject* object, int child_index) const;

  // Delivery.
  void deliver(const ContactPair& pair, ContactPhase phase, bool two_d);
  void deliver_to(engine::SlotId receiver, const ContactPair& pair, bool receiver_is_a, ContactPhase phase,
                  bool two_d);
  engine::Contact describe(engine::SlotId party, const ContactPair& pair, bool party_is_a) const;
  void deliver_ended(const std::vector<ContactPair>& ended, engine::SlotId leaving, bool two_d);
  std::vector<ContactPair> borrow_scratch();
  void return_scratch(std::vector<ContactPair>& list);

  // 2D boxes (physics_world_2d.cpp).
  void gather_2d();

  btDefaultCollisionConfiguration configuration_;
  FilteredDispatcher dispatcher_;
  MoverBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  SyncedDynamicsWorld world_;
  engine::Vec3 gravity_{0.0f, -9.81f, 0.0f};

  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<CharacterRecord>> characters_;
  std::vector<std::unique_ptr<Box2DRecord>> boxes_2d_;
  std::unordered_set<PairKey, PairKeyHash> ignored_;

  ContactTracker contacts_;
  ContactTracker contacts_2d_;
  // Scratch for pairs ended at once (a party leaving, an ignored pair, a trigger flag turned). A callback
  // run for one such pair may end more (it disables another collider): each use borrows the list, so a
  // nested use gets its own and the outer loop's stays whole.
  std::vector<ContactPair> scratch_;
  std::vector<engine::SlotId>
      flipped_;  // colliders whose trigger flag changed, gathered before calling anyone
  bool attachments_dirty_ = false;
  bool delivering_ = true;
  std::uint64_t synced_frame_ = ~std::uint64_t{0};
  float last_step_ = 0.02f;
  int next_mover_id_ = 1;
  std::uint32_t query_stamp_ = 0;
};

}  // namespace hm::physics
