// The fighting pieces the levels place, each in a small arena of its own: the machine-gun nest
// choosing among the hounds every physics step, a blast among loose crates, a slow-motion zone with
// the player standing in it, a crate dragged under the pointer and one held by the crane. Steady
// frames allocate nothing (an allocation fails the benchmark); a blast clones its effect, so its
// frame is measured with the allocations it makes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "combat/DragRigidbodyPlain.h"
#include "combat/Dragable.h"
#include "combat/ShootController.h"
#include "combat/SlowMotion.h"
#include "combat/combat_types.h"
#include "inventory/inventory_types.h"
#include "platform/animation/animation_types.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/template_library.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_types.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/particles/particles_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/render_types.h"

namespace hm::game {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

struct Arena {
  engine::World world;
  input::ScriptedInputSource* input = nullptr;
};

std::unique_ptr<Arena> make_arena() {
  engine::Registry& registry = engine::Registry::instance();
  physics::register_physics_types(registry);
  animation::register_animation_types(registry);
  audio::register_audio_types(registry);
  render::register_render_types(registry);
  particles::register_particles_types(registry);
  fps::register_fps_types(registry);
  register_inventory_types(registry);
  register_combat_types(registry);
  engine::Log::set_stderr_enabled(false);
  engine::AssetCache::instance().set_root(engine::AssetCache::find_root(""));
  auto arena = std::make_unique<Arena>();
  auto source = std::make_unique<input::ScriptedInputSource>();
  arena->input = source.get();
  arena->world.add_system<input::InputSystem>(std::move(source));
  arena->world.add_system<physics::PhysicsSystem>();
  return arena;
}

GameObject& ground(engine::World& world) {
  GameObject& floor = world.create_object("Ground");
  floor.transform().set_position({0.0f, -0.5f, 0.0f});
  floor.add_component<physics::BoxCollider>().size = {80.0f, 1.0f, 80.0f};
  return floor;
}

physics::Rigidbody& crate(engine::World& world, const std::string& name, Vec3 at) {
  GameObject& object = world.create_object(name);
  object.transform().set_position(at);
  auto& body = object.add_component<physics::Rigidbody>();
  body.mass = 6.0f;
  object.add_component<physics::BoxCollider>();
  return body;
}

void run(engine::World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step(kFrame);
}

// The nest of level 4 with a pack of twelve hounds about it, half within its 30 units. They carry no
// collider, so its ray finds nothing and the pack stays whole: each step the gun searches the
// enemies, chooses, turns and schedules its shot, and each scheduled shot casts its ray.
void BM_TurretTargetingFrame(benchmark::State& state) {
  auto arena = make_arena();
  engine::World& world = arena->world;
  world.begin_batch();
  GameObject& gun = world.create_object("MachineGun");
  gun.transform().set_position({0.0f, 1.4f, 0.0f});
  GameObject& muzzle = world.create_object("Muzzle", &gun);
  muzzle.transform().set_local_position({0.0f, 0.0f, 1.2f});
  auto& turret = gun.add_component<ShootController>();
  turret.bulletSpwanPoint = muzzle.handle();
  for (int i = 0; i < 12; ++i) {
    const float angle = static_cast<float>(i) * 0.52f;
    const float reach = i % 2 == 0 ? 20.0f : 40.0f;
    GameObject& hound = world.create_object("Hound" + std::to_string(i));
    hound.set_tag("Enemy");
    hound.transform().set_position({std::sin(angle) * reach, 0.0f, std::cos(angle) * reach});
  }
  world.end_batch();
  run(world, 120);  // a second and more: the scheduled shots are coming due
  bench::AllocationCount allocations(state);
  for (auto _ : state) world.step(kFrame);
  allocations.report();
  state.counters["enemies seen"] = static_cast<double>(turret.targets.size());
}
BENCHMARK(BM_TurretTargetingFrame)->Unit(benchmark::kMicrosecond);

// A drum's blast (levels/combat/explosion.json: fire, its sound, the push) among forty crates: the
// frame it goes off in, with its clone, the overlap, the pushes and the "Damage" messages. Between
// blasts the crates are put back and the blast removed, outside the measurement.
void BM_BlastAmongCratesFrame(benchmark::State& state) {
  auto arena = make_arena();
  engine::World& world = arena->world;
  std::string why;
  const GameObject* blast = engine::TemplateLibrary::current().load("levels/combat/explosion.json", why);
  if (blast == nullptr) {
    state.SkipWithError(("levels/combat/explosion.json did not load: " + why).c_str());
    return;
  }
  world.begin_batch();
  ground(world);
  std::vector<physics::Rigidbody*> crates;
  std::vector<Vec3> places;
  for (int i = 0; i < 40; ++i) {
    const Vec3 at{static_cast<float>(i % 8 - 4) * 1.4f, 0.5f, static_cast<float>(i / 8 - 2) * 1.4f};
    crates.push_back(&crate(world, "Crate" + std::to_string(i), at));
    places.push_back(at);
  }
  world.end_batch();
  run(world, 30);
  std::size_t pushed = 0;
  bench::AllocationCount allocations(state, bench::AllocationCount::Expect::some);
  for (auto _ : state) {
    GameObject* effect = world.clone(*blast, {0.3f, 0.2f, 0.1f}, engine::Quat::identity());
    world.step(kFrame);
    state.PauseTiming();
    for (std::size_t i = 0; i < crates.size(); ++i) {
      if (crates[i]->velocity().length_squared() > 1.0f) ++pushed;
      crates[i]->transform().set_position(places[i]);
      crates[i]->set_velocity(Vec3::zero());
      crates[i]->set_angular_velocity(Vec3::zero());
    }
    if (effect != nullptr) world.destroy_now(*effect);
    state.ResumeTiming();
  }
  allocations.report();
  state.counters["crates thrown"] =
      benchmark::Counter(static_cast<double>(pushed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BlastAmongCratesFrame)->Unit(benchmark::kMicrosecond);

// Main street's slow-motion zone of level 8 (10 x 6 units) with the player standing in it: every
// physics step the stay sets the time scale and the shorter step.
void BM_SlowMotionZoneFrame(benchmark::State& state) {
  auto arena = make_arena();
  engine::World& world = arena->world;
  world.begin_batch();
  GameObject& zone = world.create_object("SlowMotionZone");
  zone.transform().set_position({0.0f, 1.5f, 0.0f});
  auto& box = zone.add_component<physics::BoxCollider>();
  box.is_trigger = true;
  box.size = {10.0f, 3.0f, 6.0f};
  auto& slow = zone.add_component<SlowMotion>();
  GameObject& player = world.create_object("Player");
  player.set_tag("Player");
  player.transform().set_position({0.0f, 1.0f, 0.0f});
  auto& body = player.add_component<physics::Rigidbody>();
  body.is_kinematic = true;
  player.add_component<physics::CapsuleCollider>();
  world.end_batch();
  run(world, 30);
  if (!slow.doSlowMo) {
    state.SkipWithError("the player standing in the zone was not slowed");
    return;
  }
  bench::AllocationCount allocations(state);
  for (auto _ : state) world.step(kFrame);
  allocations.report();
}
BENCHMARK(BM_SlowMotionZoneFrame)->Unit(benchmark::kMicrosecond);

// The camera looking down on the crate yard of level 11, as the player drags with the left button.
render::Camera& camera_above(engine::World& world, float height) {
  GameObject& eye = world.create_object("Camera");
  eye.set_tag("MainCamera");
  eye.transform().set_position({0.0f, height, 0.0f});
  eye.transform().set_rotation(engine::Quat::euler(90.0f, 0.0f, 0.0f));
  return eye.add_component<render::Camera>();
}

// A yard crate dragged over the ground, the pointer circling so it never comes to rest.
void BM_DraggedCrateFrame(benchmark::State& state) {
  auto arena = make_arena();
  engine::World& world = arena->world;
  world.begin_batch();
  ground(world);
  const render::Camera& camera = camera_above(world, 10.0f);
  physics::Rigidbody& body = crate(world, "YardCrate", {0.0f, 0.5f, 0.0f});
  auto& drag = body.game_object().add_component<Dragable>();
  drag.addHeightWhenClicked = 0.2f;
  world.end_batch();
  run(world, 2);
  const Vec3 on_screen = camera.world_to_screen_point(body.transform().position());
  arena->input->move_pointer_to({on_screen.x, on_screen.y});
  arena->input->press(input::MouseButton::left);
  run(world, 2);
  if (!drag.canMove) {
    state.SkipWithError("the pointer pressed on the crate did not pick it up");
    return;
  }
  float angle = 0.0f;
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    angle += 0.05f;
    arena->input->move_pointer_to({640.0f + 200.0f * std::cos(angle), 360.0f + 200.0f * std::sin(angle)});
    world.step(kFrame);
  }
  allocations.report();
}
BENCHMARK(BM_DraggedCrateFrame)->Unit(benchmark::kMicrosecond);

// The crane holding a crate in front of the camera while the left button is held. It logs the held
// point every frame, and a log line is a string: the figure counts them.
void BM_CraneHoldingCrateFrame(benchmark::State& state) {
  auto arena = make_arena();
  engine::World& world = arena->world;
  world.begin_batch();
  ground(world);
  camera_above(world, 10.0f);
  crate(world, "YardCrate", {0.0f, 0.5f, 0.0f});
  auto& crane = world.create_object("Crane").add_component<DragRigidbodyPlain>();
  world.end_batch();
  run(world, 2);
  arena->input->move_pointer_to({640.0f, 360.0f});
  arena->input->press(input::MouseButton::left);
  run(world, 2);
  if (!crane.isDragging) {
    state.SkipWithError("the crane did not take the crate under the pointer");
    return;
  }
  bench::AllocationCount allocations(state, bench::AllocationCount::Expect::some);
  for (auto _ : state) {
    engine::Log::clear_capture();
    world.step(kFrame);
  }
  allocations.report();
}
BENCHMARK(BM_CraneHoldingCrateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::game
