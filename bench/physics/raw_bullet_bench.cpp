// The same kinematic level as BM_StepMovingKinematicBodies built straight on Bullet: the floor, 200
// capsules each in a compound of its own, moved by setting their transforms, and the trigger boxes
// tested against what they overlap with the same GJK distance test. These set the floor our own
// step is measured against; both run in one program so the ratio comes from one run on one machine.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "allocation_counter.h"

namespace {

// Measures a bare Bullet world in which each body is moved by hand on every step. The level owns
// the world and all that is in it; one pass writes new body transforms, steps the world so the
// broadphase refreshes its pairs, then walks those pairs to count trigger overlaps. The user index
// ties the parts together: the dispatcher uses it to keep trigger pairs out of contact generation,
// and the gathering uses it to pick out the same pairs. Gathering has to follow the step, since it
// reads the pairs the step leaves behind.
constexpr float kStep = 0.02f;
constexpr int kTriggerFlag = 1;  // in the user index: a trigger box
// Broadphase groups as the game sorts them: the floor meets neither, movers and triggers meet.
constexpr int kFloorGroup = 1;
constexpr int kTriggerGroup = 2;
// A pair is kept only if each side's group bit is in the other's mask. Mover against trigger
// passes both ways (8 in 8, 2 in 2); mover against mover fails (8 in 2), so the bodies never pair
// with one another.
constexpr int kMoverGroup = 8;

// Trigger pairs never reach the narrow phase; the distance test below reports them.
class TriggerSkippingDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  // Refusing here only stops contact generation; the pair stays in the broadphase cache, where
  // gather_trigger_overlaps finds it.
  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override {
    if (body0->getUserIndex() == kTriggerFlag || body1->getUserIndex() == kTriggerFlag) return false;
    return btCollisionDispatcher::needsCollision(body0, body1);
  }
};

// Member order matters: the world points at the four members above it, and the bodies point at the
// compounds, so each must outlive what uses it.
struct RawLevel {
  btDefaultCollisionConfiguration configuration;
  TriggerSkippingDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape floor_shape{btVector3(50.0f, 0.5f, 50.0f)};
  btCollisionObject floor;
  btCapsuleShapeZ capsule{0.5f, 1.0f};
  btBoxShape trigger_shape{btVector3(1.5f, 1.0f, 1.5f)};
  std::vector<std::unique_ptr<btCompoundShape>> compounds;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btCollisionObject>> triggers;
  int overlaps = 0;

  RawLevel(const int body_count, const int trigger_count) {
    // Only active objects get their boxes refreshed in a step, so a mover that fell asleep would
    // keep stale pairs.
    world.setForceUpdateAllAabbs(false);
    floor_shape.setMargin(0.04f);
    trigger_shape.setMargin(0.04f);
    floor.setCollisionShape(&floor_shape);
    floor.getWorldTransform().setOrigin(btVector3(0.0f, -0.5f, 0.0f));
    world.addCollisionObject(&floor, kFloorGroup, 0);
    // For 200 bodies the root is 14.14, so the grid is 15 wide; body 199 lands in column 4, row
    // 13, at x -7, z 11.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(body_count))));
    for (int i = 0; i < body_count; ++i) {
      auto& compound = compounds.emplace_back(std::make_unique<btCompoundShape>());
      compound->addChildShape(btTransform::getIdentity(), &capsule);
      btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, compound.get());
      auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Has to precede addRigidBody, which puts static bodies (mass 0) to sleep; this state
      // ignores that request.
      body->setActivationState(DISABLE_DEACTIVATION);
      body->getWorldTransform().setOrigin(
          btVector3(2.0f * static_cast<float>(i % side) - static_cast<float>(side), 0.5f,
                    2.0f * static_cast<float>(i / side) - static_cast<float>(side)));
      world.addRigidBody(body.get(), kMoverGroup, kTriggerGroup);
    }
    for (int i = 0; i < trigger_count; ++i) {
      auto& trigger = triggers.emplace_back(std::make_unique<btCollisionObject>());
      trigger->setCollisionShape(&trigger_shape);
      trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
      trigger->setUserIndex(kTriggerFlag);
      trigger->getWorldTransform().setOrigin(btVector3(4.0f * static_cast<float>(i % 7) - 14.0f, 1.0f,
                                                       4.0f * static_cast<float>(i / 7) - 14.0f));
      world.addCollisionObject(trigger.get(), kTriggerGroup, kMoverGroup);
    }
  }

  // The world holds plain pointers, and the objects are destroyed before it, so they are taken out
  // first.
  ~RawLevel() {
    for (auto& trigger : triggers) world.removeCollisionObject(trigger.get());
    for (auto& body : bodies) world.removeRigidBody(body.get());
    world.removeCollisionObject(&floor);
  }

  RawLevel(const RawLevel&) = delete;
  RawLevel& operator=(const RawLevel&) = delete;

  // Box test first, then the distance between the cores against the two margins.
  static bool touching(const btConvexShape& a, const btTransform& pose_a, const btConvexShape& b,
                       const btTransform& pose_b) {
    btVector3 min_a;
    btVector3 max_a;
    btVector3 min_b;
    btVector3 max_b;
    a.getAabb(pose_a, min_a, max_a);
    b.getAabb(pose_b, min_b, max_b);
    if (!TestAabbAgainstAabb2(min_a, max_a, min_b, max_b)) return false;
    btGjkEpaSolver2::sResults results;
    // The distance is between the shapes without their margins. A capsule's margin is its radius,
    // so a trigger touches below 0.5 + 0.04 = 0.54.
    if (!btGjkEpaSolver2::Distance(&a, pose_a, &b, pose_b, pose_b.getOrigin() - pose_a.getOrigin(),
                                   results)) {
      // False means either that the cores overlap or that the solver failed; only the first counts
      // as touching.
      return results.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    return results.distance < a.getMargin() + b.getMargin();
  }

  void gather_trigger_overlaps() {
    overlaps = 0;
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
      const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
      const bool trigger0 = o0->getUserIndex() == kTriggerFlag;
      if (!trigger0 && o1->getUserIndex() != kTriggerFlag) continue;
      const btCollisionObject& trigger = trigger0 ? *o0 : *o1;
      const btCollisionObject& other = trigger0 ? *o1 : *o0;
      // Guards the cast to a compound below.
      if (other.getCollisionShape()->isConcave() || !other.getCollisionShape()->isCompound()) continue;
      const auto& compound = *static_cast<const btCompoundShape*>(other.getCollisionShape());
      const auto& shape = *static_cast<const btConvexShape*>(trigger.getCollisionShape());
      for (int c = 0; c < compound.getNumChildShapes(); ++c) {
        const btTransform child_pose = other.getWorldTransform() * compound.getChildTransform(c);
        if (touching(shape, trigger.getWorldTransform(),
                     *static_cast<const btConvexShape*>(compound.getChildShape(c)), child_pose)) {
          // Counts child shapes, which equals bodies here as each compound has one child.
          ++overlaps;
        }
      }
    }
  }
};

// The raw counterpart of BM_StepMovingKinematicBodies: the same sway, the same step.
void BM_RawBulletStepMovingKinematicBodies(benchmark::State& state) {
  RawLevel level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  float phase = 0.0f;
  const auto sway_step = [&] {
    phase += kStep;
    // A displacement, not a position: the sum follows about 1 - cos(phase), so bodies swing
    // between 0 and 2 units from their start every 314 steps or so.
    const btVector3 sway(0.02f * std::sin(phase), 0.0f, 0.0f);
    for (auto& body : level.bodies) {
      btTransform pose = body->getWorldTransform();
      pose.setOrigin(pose.getOrigin() + sway);
      body->setWorldTransform(pose);
    }
    // With zero substeps allowed, Bullet takes exactly one step of the given length and carries no
    // time over.
    level.world.stepSimulation(kStep, 0, kStep);
    if (!level.triggers.empty()) level.gather_trigger_overlaps();
  };
  // More than one full swing, so the pairs met along it have already occurred before counting
  // starts.
  for (int i = 0; i < 400; ++i) sway_step();
  hm::bench::AllocationCount allocations(state);
  for (auto _ : state) sway_step();
  allocations.report();
  // The count of the last step alone, not a sum.
  state.counters["overlaps"] = static_cast<double>(level.overlaps);
}
BENCHMARK(BM_RawBulletStepMovingKinematicBodies)
    ->Args({200, 0})
    ->Args({200, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
