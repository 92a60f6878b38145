// The combat side's per-frame paths: a crowd of zombies chasing and striking the player on the
// navigation mesh (brains, agents, kinematic body parts), and an auto-shooting weapon aiming at and
// firing into a body part every frame, alone and with what the player sees and hears of each shot. Target: a
// steady frame allocates nothing (an allocation fails the benchmark).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "allocation_counter.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_chooser.h"
#include "platform/audio/silent_output.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_types.h"
#include "platform/fps/hit_receiver.h"
#include "platform/fps/npc_brain.h"
#include "platform/fps/npc_damage.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/particles/impact_effects.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particles_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace hm::fps {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The player's side of a blow: takes "ApplyDamage" by name and forgets it.
class DamageSink : public engine::Component {
 public:
  void ApplyDamage(float /*damage*/) {}
};

// A body part that takes hits without keeping them.
class CountingPart : public engine::Component, public HitReceiver {
 public:
  int hits = 0;
  bool belongs_to_living_npc() const override { return true; }
  void receive_hit(const HitInfo& /*hit*/) override { ++hits; }
};

// A body that always sounds the same way.
class OneSoundBody : public engine::Component, public audio::ClipChooser {
 public:
  audio::ClipAsset sound;
  const audio::ClipAsset* choose_clip() override { return &sound; }
};

audio::ClipAsset silent_clip() {
  audio::PcmData pcm;
  pcm.channels = 1;
  pcm.sample_rate = 22050;
  pcm.samples.assign(2205, 0);
  return {"sounds/hit.wav", std::make_shared<audio::AudioClip>("sounds/hit.wav", std::move(pcm))};
}

// A clip that moves the view's model back and forth.
animation::AnimationClip recoil_clip(const char* name, float length, bool loop) {
  animation::AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.loop = loop;
  clip.curves.push_back({"Model",
                         animation::CurveProperty::position,
                         {{0.0f, {0, 0, 0}}, {length * 0.3f, {0, 0, -0.05f}}, {length, {0, 0, 0}}}});
  return clip;
}

void register_types() {
  engine::Registry& registry = engine::Registry::instance();
  register_fps_types(registry);
  registry.component<DamageSink>("DamageSink").operation("ApplyDamage", &DamageSink::ApplyDamage);
}

void add_body_part(engine::World& world, engine::GameObject& root, engine::Vec3 local) {
  engine::GameObject& part = world.create_object("Part", &root);
  part.set_tag("Flesh");
  part.transform().set_local_position(local);
  part.add_component<physics::Rigidbody>().is_kinematic = true;
  part.add_component<physics::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
}

// range(0) zombies on a 60 x 60 floor chase a player who walks a circle of 12 units around them.
void BM_ZombieCrowdFrame(benchmark::State& state) {
  register_types();
  engine::World world;
  world.add_system<physics::PhysicsSystem>();
  world.add_system<navigation::NavigationSystem>();
  world.begin_batch();
  auto& floor = world.create_object("Floor").add_component<navigation::NavMeshSurface>();
  floor.boxes.push_back({{0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f}, navigation::kDefaultArea, false});
  engine::GameObject& player = world.create_object("Player");
  player.set_tag("Player");
  player.add_component<DamageSink>();
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& zombie = world.create_object("Zombie" + std::to_string(i));
    zombie.transform().set_position(
        {static_cast<float>(i % 10) * 2.0f - 9.0f, 0.0f, static_cast<float>(i / 10) * 2.0f - 9.0f});
    zombie.add_component<navigation::NavMeshAgent>();
    zombie.add_component<NpcBrain>().sight_range = 100.0f;
    zombie.add_component<NpcDamage>();
    for (const float height : {0.5f, 1.2f, 1.65f}) add_body_part(world, zombie, {0.0f, height, 0.0f});
  }
  world.end_batch();

  float angle = 0.0f;
  const auto walk_player = [&] {
    angle += kFrame * 0.5f;
    player.transform().set_position({std::cos(angle) * 12.0f, 0.0f, std::sin(angle) * 12.0f});
  };
  for (int i = 0; i < 600; ++i) {  // the crowd catches up and settles into chasing and striking
    walk_player();
    world.step(kFrame);
  }
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    walk_player();
    world.step(kFrame);
  }
  allocations.report();
}
BENCHMARK(BM_ZombieCrowdFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// One automatic weapon with auto-shoot on, aimed at a body part: every frame an aim ray, and ten
// times a second a shot, with reloads from a reserve that never runs out.
// With range(0) 1 the game's side of each shot too: the weapon's view plays its clips, and the hit
// sprays blood from the scene's impact effects with the body's own sound.
void BM_AutoShootFrame(benchmark::State& state) {
  register_types();
  particles::register_particles_types(engine::Registry::instance());
  const bool shown = state.range(0) != 0;
  engine::World world;
  world.add_system<input::InputSystem>(std::make_unique<input::ScriptedInputSource>());
  world.add_system<physics::PhysicsSystem>();
  world.add_system<audio::AudioSystem>(std::make_unique<audio::SilentOutput>());
  world.begin_batch();
  engine::GameObject& eye = world.create_object("Camera");
  eye.set_tag("MainCamera");
  eye.transform().set_position({0.0f, 1.6f, 0.0f});
  eye.add_component<render::Camera>();
  engine::GameObject& root = world.create_object("WeaponRoot");
  auto& inventory = root.add_component<WeaponInventory>();
  engine::GameObject& gun_object = world.create_object("Gun", &root);
  auto& gun = gun_object.add_component<WeaponState>();
  gun.owned = true;
  gun.auto_shoot = true;
  gun.fire_mode = WeaponState::FireMode::automatic;
  gun.fire_rate = 10.0f;
  gun.reload_time = 0.5f;
  inventory.weapons.push_back(gun_object.handle());
  engine::GameObject& target = world.create_object("Target");
  target.set_tag("Flesh");
  target.transform().set_position({0.0f, 1.6f, 8.0f});
  target.add_component<physics::BoxCollider>();
  auto& part = target.add_component<CountingPart>();
  if (shown) {
    gun_object.add_component<audio::AudioSource>().play_on_awake = false;
    engine::GameObject& view_object = world.create_object("View", &gun_object);
    world.create_object("Model", &view_object);
    auto& view = view_object.add_component<animation::Animation>();
    view.clip = "Idle";
    view.clips = {recoil_clip("Idle", 2.0f, true), recoil_clip("Fire", 0.15f, false),
                  recoil_clip("Reload", 0.5f, false)};
    gun.view = &view;
    target.add_component<OneSoundBody>().sound = silent_clip();
    engine::GameObject& looks = world.create_object("Looks");
    looks.set_active(false);
    engine::GameObject& blood = world.create_object("Blood", &looks);
    auto& spray = blood.add_component<particles::ParticleSystem>();
    spray.play_on_awake = false;
    spray.looping = false;
    spray.rate_over_time = 0.0f;
    spray.burst_count = 18;
    spray.start_lifetime = 0.6f;
    spray.max_particles = 24;
    engine::GameObject& holder = world.create_object("Impacts");
    holder.set_active(false);
    auto& impacts = holder.add_component<particles::ImpactEffects>();
    impacts.blood = blood.handle();
    impacts.copies = 6;
    holder.set_active(true);
  }
  world.end_batch();
  for (int i = 0; i < 120; ++i) world.step(kFrame);

  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    gun.ammo = gun.max_ammo;
    world.step(kFrame);
  }
  allocations.report();
  state.counters["hits"] = static_cast<double>(part.hits);
}
BENCHMARK(BM_AutoShootFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::fps
