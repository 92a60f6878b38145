// Physics steps and queries at the sizes of a busy level: 200 bodies on a floor among 50 triggers,
// and the ray casts of a frame full of weapons and NPC sight checks.
//
// Targets: one 0.02 s step fits well inside a 16 ms frame (under 1 ms here), and steps and queries
// allocate nothing in steady state (an allocation fails the benchmark).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "allocation_counter.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace hm::physics {
namespace {

constexpr float kStep = 0.02f;

struct Level {
  std::vector<Rigidbody*> bodies;
};

// A 100 x 100 floor, `body_count` capsules lying on it in a grid 2 apart, and `trigger_count`
// trigger boxes 3 wide spread over the same ground, so that bodies stand in and around them.
Level build_level(engine::World& world, const int body_count, const int trigger_count, const bool kinematic) {
  Level level;
  world.begin_batch();
  engine::GameObject& floor = world.create_object("Floor");
  floor.transform().set_position({0.0f, -0.5f, 0.0f});
  floor.add_component<BoxCollider>().size = {100.0f, 1.0f, 100.0f};
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(body_count))));
  for (int i = 0; i < body_count; ++i) {
    engine::GameObject& o = world.create_object("Body");
    o.transform().set_position({2.0f * static_cast<float>(i % side) - static_cast<float>(side), 0.5f,
                                2.0f * static_cast<float>(i / side) - static_cast<float>(side)});
    o.add_component<CapsuleCollider>().direction = 2;  // lying along Z: they stay where they are put
    Rigidbody& body = o.add_component<Rigidbody>();
    body.is_kinematic = kinematic;
    level.bodies.push_back(&body);
  }
  for (int i = 0; i < trigger_count; ++i) {
    engine::GameObject& o = world.create_object("Trigger");
    o.transform().set_position(
        {4.0f * static_cast<float>(i % 7) - 14.0f, 1.0f, 4.0f * static_cast<float>(i / 7) - 14.0f});
    BoxCollider& box = o.add_component<BoxCollider>();
    box.size = {3.0f, 2.0f, 3.0f};
    box.is_trigger = true;
  }
  world.end_batch();
  return level;
}

void settle(engine::World& world, PhysicsSystem& physics) {
  for (int i = 0; i < 300; ++i) {
    physics.physics_step(world, kStep);
    physics.deliver_contacts(world);
  }
}

// Dynamic capsules resting on the floor, kept awake as if something keeps nudging them.
void BM_StepActiveBodies(benchmark::State& state) {
  engine::Log::set_stderr_enabled(false);
  engine::World world;
  PhysicsSystem& physics = world.add_system<PhysicsSystem>();
  const Level level =
      build_level(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  settle(world, physics);
  hm::bench::AllocationCount allocations(state);
  for (auto _ : state) {
    for (Rigidbody* body : level.bodies) body->wake_up();
    physics.physics_step(world, kStep);
    physics.deliver_contacts(world);
  }
  allocations.report();
}
BENCHMARK(BM_StepActiveBodies)->Args({200, 0})->Args({200, 50})->Unit(benchmark::kMicrosecond);

// Kinematic capsules moved by code every step (NPC body parts), among the triggers.
void BM_StepMovingKinematicBodies(benchmark::State& state) {
  engine::Log::set_stderr_enabled(false);
  engine::World world;
  PhysicsSystem& physics = world.add_system<PhysicsSystem>();
  const Level level =
      build_level(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
  // The bodies sway 1 unit to and fro every 2 * pi seconds, in and out of the triggers.
  float phase = 0.0f;
  const auto sway_step = [&] {
    phase += kStep;
    const engine::Vec3 sway{0.02f * std::sin(phase), 0.0f, 0.0f};
    for (Rigidbody* body : level.bodies) body->transform().set_position(body->transform().position() + sway);
    physics.physics_step(world, kStep);
    physics.deliver_contacts(world);
  };
  for (int i = 0; i < 400; ++i) sway_step();  // one whole swing: every list has met its largest size
  hm::bench::AllocationCount allocations(state);
  for (auto _ : state) sway_step();
  allocations.report();
}
BENCHMARK(BM_StepMovingKinematicBodies)->Args({200, 0})->Args({200, 50})->Unit(benchmark::kMicrosecond);

// 1,000 rays, five at each of the 200 bodies, each from head height a step away from its body in
// a different direction, as a weapon or a sight check would cast them. "hits" counts the rays that
// found something, "on_target" those that found the body they aimed at.
void BM_ThousandRaycasts(benchmark::State& state) {
  engine::Log::set_stderr_enabled(false);
  engine::World world;
  PhysicsSystem& physics = world.add_system<PhysicsSystem>();
  const Level level = build_level(world, 200, 50, false);
  settle(world, physics);
  struct Ray {
    engine::Vec3 origin;
    engine::Vec3 direction;
  };
  std::vector<Ray> rays;
  for (std::size_t i = 0; i < 1000; ++i) {
    const float angle = static_cast<float>(i) * 0.0062831853f;
    const engine::Vec3 target = level.bodies[i % level.bodies.size()]->transform().position();
    const engine::Vec3 eye = target + engine::Vec3{0.8f * std::cos(angle), 1.0f, 0.8f * std::sin(angle)};
    rays.push_back({eye, target - eye});
  }
  hm::bench::AllocationCount allocations(state);
  int hits = 0;
  int on_target = 0;
  for (auto _ : state) {
    hits = 0;
    on_target = 0;
    for (std::size_t i = 0; i < rays.size(); ++i) {
      RaycastHit hit;
      if (!Physics::raycast(rays[i].origin, rays[i].direction, hit, 50.0f)) continue;
      ++hits;
      if (hit.rigidbody == level.bodies[i % level.bodies.size()]) ++on_target;
    }
  }
  allocations.report();
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["on_target"] = static_cast<double>(on_target);
}
BENCHMARK(BM_ThousandRaycasts)->Unit(benchmark::kMicrosecond);

// A level of 1,000 static boxes (walls, crates, props, some under a parent) with 20 bodies resting
// among them: what a step costs when nothing but a few bodies moves.
void BM_StepLargeStaticLevel(benchmark::State& state) {
  engine::Log::set_stderr_enabled(false);
  engine::World world;
  PhysicsSystem& physics = world.add_system<PhysicsSystem>();
  build_level(world, 20, 0, false);
  world.begin_batch();
  engine::GameObject& props = world.create_object("Props");
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject& o = world.create_object("Prop", i % 2 == 0 ? &props : nullptr);
    o.transform().set_position(
        {static_cast<float>(i % 40) * 2.5f - 50.0f, 0.5f, static_cast<float>(i / 40) * 4.0f - 50.0f});
    o.add_component<BoxCollider>().size = {1.0f, 1.0f, 1.0f};
  }
  world.end_batch();
  settle(world, physics);
  hm::bench::AllocationCount allocations(state);
  for (auto _ : state) {
    physics.physics_step(world, kStep);
    physics.deliver_contacts(world);
  }
  allocations.report();
}
BENCHMARK(BM_StepLargeStaticLevel)->Unit(benchmark::kMicrosecond);

// The player walking a circle among the bodies and triggers: one move() a frame.
void BM_CharacterMove(benchmark::State& state) {
  engine::Log::set_stderr_enabled(false);
  engine::World world;
  PhysicsSystem& physics = world.add_system<PhysicsSystem>();
  build_level(world, 200, 50, false);
  engine::GameObject& player = world.create_object("Player");
  player.transform().set_position({0.5f, 0.0f, 0.5f});
  CharacterController& controller = player.add_component<CharacterController>();
  settle(world, physics);
  float angle = 0.0f;
  const auto walk = [&] {
    angle += 0.01f;
    controller.move({0.05f * std::cos(angle), -0.1f, 0.05f * std::sin(angle)});
  };
  for (int i = 0; i < 700; ++i) walk();  // a whole circle first
  hm::bench::AllocationCount allocations(state);
  for (auto _ : state) walk();
  allocations.report();
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

// An explosion's overlap query among the bodies.
void BM_OverlapSphere(benchmark::State& state) {
  engine::Log::set_stderr_enabled(false);
  engine::World world;
  PhysicsSystem& physics = world.add_system<PhysicsSystem>();
  build_level(world, 200, 50, false);
  settle(world, physics);
  std::vector<Collider*> found;
  found.reserve(256);
  hm::bench::AllocationCount allocations(state);
  for (auto _ : state) {
    Physics::overlap_sphere({0.0f, 1.0f, 0.0f}, 5.0f, found);
    benchmark::DoNotOptimize(found.data());
  }
  allocations.report();
  state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::physics

BENCHMARK_MAIN();
