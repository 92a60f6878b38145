// A fight as a level holds one: three NPC groups behind the player's back and forty shipped zombies
// (LocationDamage on every body part) in front of an automatic weapon that shoots by itself into the
// nearest. A steady frame, with the groups at their cap checking their rule every frame and the
// weapon firing ten times a second, allocates nothing (an allocation fails the benchmark); frames in
// which the groups clone NPCs are measured apart.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "allocation_counter.h"
#include "combat/AIGroup.h"
#include "combat/LocationDamage.h"
#include "combat/combat_types.h"
#include "inventory/inventory_types.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/template_library.h"
#include "platform/engine/world.h"
#include "platform/fps/npc_brain.h"
#include "platform/fps/npc_damage.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/render/camera.h"
#include "zombie_ground.h"

namespace hm::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kZombies = 40;
constexpr int kGroups = 3;

// Makes a copy of the zombie stand where it is; false when the copy lacks its brain or damage receiver.
bool stand_still(engine::GameObject* zombie, float hit_points) {
  auto* brain = zombie != nullptr ? zombie->get_component<fps::NpcBrain>() : nullptr;
  auto* damage = zombie != nullptr ? zombie->get_component<fps::NpcDamage>() : nullptr;
  if (brain == nullptr || damage == nullptr) return false;
  brain->sight_range = 0.0f;
  brain->wander_radius = 0.0f;
  damage->hit_points = hit_points;
  return true;
}

struct Arena {
  engine::World world;
  fps::WeaponState* gun = nullptr;
  std::vector<AIGroup*> groups;
};

// The player at the origin facing +Z with an auto-shooting automatic gun, the zombies standing in
// rows from 6 units ahead (one straight in its sight line), and the groups 20 units behind. `spawn_interval`
// paces the groups.
std::unique_ptr<Arena> make_arena(float spawn_interval) {
  bench::prepare_zombie_world();
  register_inventory_types(engine::Registry::instance());
  register_combat_types(engine::Registry::instance());
  auto arena = std::make_unique<Arena>();
  engine::World& world = arena->world;
  world.add_system<input::InputSystem>(std::make_unique<input::ScriptedInputSource>());
  bench::add_zombie_systems(world);

  std::string why;
  const engine::GameObject* zombie =
      engine::TemplateLibrary::current().load("templates/zombie_combat.json", why);
  if (zombie == nullptr) return nullptr;
  // The groups' zombies stand where they spawn too, so none walks up to the player.
  engine::GameObject& holder = world.create_template("Standing");
  engine::GameObject* standing = world.clone(*zombie, &holder);
  if (!stand_still(standing, 100.0f)) return nullptr;
  world.begin_batch();
  engine::GameObject& player = *bench::make_zombie_ground(world, 80.0f).player;
  player.add_component<fps::PlayerVitals>();
  engine::GameObject& eye = world.create_object("Camera", &player);
  eye.set_tag("MainCamera");
  eye.transform().set_local_position({0.0f, 1.65f, 0.0f});
  eye.add_component<render::Camera>();
  engine::GameObject& root = world.create_object("WeaponRoot", &eye);
  auto& inventory = root.add_component<fps::WeaponInventory>();
  engine::GameObject& gun_object = world.create_object("Gun", &root);
  auto& gun = gun_object.add_component<fps::WeaponState>();
  gun.owned = true;
  gun.auto_shoot = true;
  gun.fire_mode = fps::WeaponState::FireMode::automatic;
  gun.fire_rate = 10.0f;
  gun.range = 60.0f;
  inventory.weapons.push_back(gun_object.handle());
  arena->gun = &gun;
  for (int g = 0; g < kGroups; ++g) {
    engine::GameObject& object = world.create_object("Group" + std::to_string(g));
    object.transform().set_position({static_cast<float>(g) * 15.0f - 15.0f, 0.0f, -20.0f});
    auto& group = object.add_component<AIGroup>();
    group.m_Templates = {engine::TemplateRef(standing->handle())};
    group.m_SpawnInterval = spawn_interval;
    group.maxObjectsToInstantiate = 1000000;
    arena->groups.push_back(&group);
  }
  world.end_batch();

  for (int i = 0; i < kZombies; ++i) {
    const engine::Vec3 at{static_cast<float>(i % 8 - 4) * 1.5f, 0.0f,
                          6.0f + static_cast<float>(i / 8) * 2.0f};
    // They stand in their rows to be shot, and never die of it.
    if (!stand_still(world.clone(*zombie, at, engine::Quat::identity()), 1e6f)) return nullptr;
  }
  return arena;
}

// Groups at their cap of living NPCs; every frame each checks interval, count, facing and budget.
void BM_GroupsAndShotZombiesFrame(benchmark::State& state) {
  auto arena = make_arena(1.0f);
  if (!arena) {
    state.SkipWithError("templates/zombie_combat.json did not load as a zombie");
    return;
  }
  // Long enough for every group to fill up and for the broken limbs of the front zombie to go.
  for (int i = 0; i < 900; ++i) {
    arena->gun->ammo = arena->gun->max_ammo;
    arena->world.step(kFrame);
  }
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    arena->gun->ammo = arena->gun->max_ammo;
    arena->world.step(kFrame);
  }
  allocations.report();
  std::size_t alive = 0;
  for (const AIGroup* group : arena->groups) alive += group->m_AliveAgents.size();
  state.counters["group NPCs"] = static_cast<double>(alive);
  double damage = 0.0;  // shows that the weapon kept hitting
  for (const fps::NpcDamage* npc : arena->world.find_all_of_type<fps::NpcDamage>())
    damage += npc->hit_points > 1e5f ? 1e6 - static_cast<double>(npc->hit_points) : 0.0;
  state.counters["damage dealt"] = damage;
}
BENCHMARK(BM_GroupsAndShotZombiesFrame)->Unit(benchmark::kMicrosecond);

// The same fight while the groups still spawn: every frame one NPC of each group is removed and the
// group refills its place, cloning a zombie. Cloning allocates; the figure says how much.
void BM_GroupsSpawningFrame(benchmark::State& state) {
  auto arena = make_arena(0.0f);
  if (!arena) {
    state.SkipWithError("templates/zombie_combat.json did not load as a zombie");
    return;
  }
  for (int i = 0; i < 60; ++i) arena->world.step(kFrame);
  bench::AllocationCount allocations(state, bench::AllocationCount::Expect::some);
  for (auto _ : state) {
    arena->gun->ammo = arena->gun->max_ammo;
    for (AIGroup* group : arena->groups) {
      if (group->m_AliveAgents.empty()) continue;
      if (fps::NpcDamage* npc = group->m_AliveAgents.front().get()) arena->world.destroy(npc->game_object());
    }
    arena->world.step(kFrame);
  }
  allocations.report();
}
BENCHMARK(BM_GroupsSpawningFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace hm::game
