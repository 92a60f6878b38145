#pragma once
// A headless world for weapon and NPC tests: physics, scripted input, a main camera at the origin
// looking along +Z, and builders for weapons, body parts, NPCs and a stand-in player.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/fps_types.h"
#include "platform/fps/hit_receiver.h"
#include "platform/fps/npc_brain.h"
#include "platform/fps/npc_damage.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace hm::fps::combat_testing {

// Stands in for the game's body-part damage: records every hit and, when it belongs to an NPC, hands
// it on to the NPC's damage receiver unscaled.
class RecordingPart : public engine::Component, public HitReceiver {
 public:
  engine::Handle<NpcBrain> brain;
  std::vector<HitInfo> hits;

  bool belongs_to_living_npc() const override {
    const NpcBrain* owner = brain.get();
    return owner == nullptr || owner->enabled();
  }
  void receive_hit(const HitInfo& hit) override {
    hits.push_back(hit);
    NpcBrain* owner = brain.get();
    NpcDamage* npc = owner != nullptr ? owner->game_object().get_component<NpcDamage>() : nullptr;
    if (npc == nullptr) return;
    npc->apply_damage(hit.damage, hit.attack_direction, hit.attacker_position, hit.attacker, hit.is_player,
                      hit.is_explosion, game_object().get_component<physics::Rigidbody>(), 2.75f);
  }
};

// Counts calls of its operations "Count" (event lists) and "ApplyDamage" (the player's damage by name),
// and its own destruction.
class Tally : public engine::Component {
 public:
  int count = 0;
  float damage_taken = 0.0f;
  int* destroyed = nullptr;

  void Count() { ++count; }
  void ApplyDamage(float damage) { damage_taken += damage; }
  void on_destroy() override {
    if (destroyed != nullptr) ++*destroyed;
  }
};

// Stands in for the level controller: counts "EnemyKilled".
class LevelStub : public engine::Component {
 public:
  int enemies_killed = 0;
  void EnemyKilled() { ++enemies_killed; }
};

// Records what the framework asks of the HUD.
class RecordingHud : public HudHook {
 public:
  int flesh_hits = 0;
  int other_hits = 0;
  int automatic_shots = 0;
  int switches = 0;

  void aim_ray_hit(bool flesh) override { ++(flesh ? flesh_hits : other_hits); }
  void before_automatic_shot() override { ++automatic_shots; }
  void before_weapon_switch() override { ++switches; }
};

class CombatWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr engine::Vec3 kEye{0.0f, 1.6f, 0.0f};

  CombatWorld() {
    engine::Registry& registry = engine::Registry::instance();
    physics::register_physics_types(registry);
    register_fps_types(registry);
    registry.component<Tally>("Tally")
        .operation("Count", &Tally::Count)
        .operation("ApplyDamage", &Tally::ApplyDamage);
    registry.component<LevelStub>("LevelStub").operation("EnemyKilled", &LevelStub::EnemyKilled);
    auto source = std::make_unique<input::ScriptedInputSource>();
    script = source.get();
    world.add_system<input::InputSystem>(std::move(source));
    world.add_system<physics::PhysicsSystem>();
    engine::GameObject& eye = world.create_object("Camera");
    eye.set_tag("MainCamera");
    eye.transform().set_position(kEye);
    eye.add_component<render::Camera>();
  }
  ~CombatWorld() override { game_hooks() = GameHooks{}; }

  // A weapon root with one weapon per entry; `configure` sets each WeaponState's stats.
  template <class Configure>
  WeaponInventory& make_inventory(int weapon_count, Configure configure) {
    world.begin_batch();
    engine::GameObject& root = world.create_object("WeaponRoot");
    auto& inventory = root.add_component<WeaponInventory>();
    for (int i = 0; i < weapon_count; ++i) {
      engine::GameObject& object = world.create_object("Weapon", &root);
      auto& weapon = object.add_component<WeaponState>();
      weapon.number = i;
      configure(weapon, i);
      inventory.weapons.push_back(object.handle());
    }
    world.end_batch();
    return inventory;
  }

  // One owned gun in hand, with the given fire mode and rate and a 30-round clip.
  WeaponState& make_gun(WeaponState::FireMode mode, float fire_rate) {
    WeaponInventory& inventory = make_inventory(1, [&](WeaponState& weapon, int) {
      weapon.owned = true;
      weapon.fire_mode = mode;
      weapon.fire_rate = fire_rate;
      weapon.bullets_per_clip = 30;
      weapon.bullets_left = 30;
    });
    return *inventory.weapon_at(0);
  }

  // A 1 m cube collider at `at`, tagged "Flesh", with a kinematic body and a recording receiver.
  // Built in a batch: physics reads a body's and a collider's settings when they are enabled.
  RecordingPart& make_part(engine::Vec3 at, NpcBrain* brain = nullptr, engine::GameObject* parent = nullptr) {
    world.begin_batch();
    engine::GameObject& object = world.create_object("Part", parent);
    object.set_tag("Flesh");
    object.transform().set_position(at);
    auto& body = object.add_component<physics::Rigidbody>();
    body.is_kinematic = true;
    object.add_component<physics::BoxCollider>();
    auto& part = object.add_component<RecordingPart>();
    part.brain = brain;
    world.end_batch();
    return part;
  }

  // An NPC root at `at` with brain and damage receiver and one body part at eye height in front of it.
  NpcDamage& make_npc(engine::Vec3 at, float hit_points) {
    world.begin_batch();
    engine::GameObject& root = world.create_object("Npc");
    root.transform().set_position(at);
    auto& brain = root.add_component<NpcBrain>();
    auto& damage = root.add_component<NpcDamage>();
    damage.hit_points = hit_points;
    make_part(at + engine::Vec3{0.0f, kEye.y, 0.0f}, &brain, &root);
    world.end_batch();
    return damage;
  }

  // An object tagged "Player" that counts the damage it is sent by name.
  Tally& make_player(engine::Vec3 at) {
    engine::GameObject& object = world.create_object("Player");
    object.set_tag("Player");
    object.transform().set_position(at);
    return object.add_component<Tally>();
  }

  // Steps whole frames for `seconds` of game time.
  void run(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }

  engine::World world;
  input::ScriptedInputSource* script = nullptr;
};

}  // namespace hm::fps::combat_testing
