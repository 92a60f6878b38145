#pragma once
// A headless world with physics and an in-memory preference store, and builders for the pieces a hit
// on a body part reaches: an NPC laid out as the zombie template is (brain, damage receiver and agent on
// the root, an animated model, body parts with their own kinematic bodies), and a player with vitals
// and a weapon inventory.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/LocationDamage.h"
#include "combat/combat_types.h"
#include "inventory/inventory_types.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_types.h"
#include "platform/fps/npc_brain.h"
#include "platform/fps/npc_damage.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"

namespace hm::game::testing {

using engine::GameObject;
using engine::Vec3;

struct TestNpc {
  fps::NpcBrain* brain = nullptr;
  fps::NpcDamage* damage = nullptr;
  animation::Animator* animator = nullptr;
  LocationDamage* part = nullptr;  // the first body part, at eye height above the root
};

class NpcWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr Vec3 kPartAboveRoot{0.0f, 1.6f, 0.0f};

  NpcWorld() {
    engine::Registry& registry = engine::Registry::instance();
    physics::register_physics_types(registry);
    fps::register_fps_types(registry);
    register_inventory_types(registry);
    register_combat_types(registry);
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
    world.add_system<input::InputSystem>(std::make_unique<input::ScriptedInputSource>());
    world.add_system<physics::PhysicsSystem>();
  }

  // An NPC at `at` with `hit_points`, standing still, with one body part; `configure` sets the part's
  // fields before it is enabled (as scene data would).
  template <class Configure>
  TestNpc make_npc(float hit_points, Vec3 at, Configure configure) {
    TestNpc npc;
    world.begin_batch();
    GameObject& root = world.create_object("Npc");
    root.transform().set_position(at);
    root.add_component<navigation::NavMeshAgent>();
    npc.brain = &root.add_component<fps::NpcBrain>();
    npc.brain->wander_radius = 0.0f;
    npc.brain->sight_range = 0.0f;
    npc.damage = &root.add_component<fps::NpcDamage>();
    npc.damage->hit_points = hit_points;
    GameObject& model = world.create_object("Model", &root);
    npc.animator = &model.add_component<animation::Animator>();
    npc.animator->parameters = {{"AnimState", animation::ParameterKind::integer, 0},
                                {"LegBreaked", animation::ParameterKind::boolean, 0}};
    npc.brain->model = &model;
    npc.part = &add_part(model, at + kPartAboveRoot, npc.brain);
    configure(*npc.part);
    world.end_batch();
    return npc;
  }
  TestNpc make_npc(float hit_points, Vec3 at = {0.0f, 0.0f, 6.0f}) {
    return make_npc(hit_points, at, [](LocationDamage&) {});
  }

  // A 1-unit cube body part under `parent` at world position `at`, tagged "Flesh", on its own
  // kinematic body.
  LocationDamage& add_part(GameObject& parent, Vec3 at, fps::NpcBrain* brain) {
    GameObject& object = world.create_object("Part", &parent);
    object.set_tag("Flesh");
    object.transform().set_position(at);
    object.add_component<physics::Rigidbody>().is_kinematic = true;
    object.add_component<physics::BoxCollider>();
    auto& part = object.add_component<LocationDamage>();
    part.AIComponent = brain;
    return part;
  }

  // The player: tagged "Player", with vitals, and a weapon root below it that NPC brains lead to.
  fps::PlayerVitals& make_player() {
    world.begin_batch();
    GameObject& player = world.create_object("Player");
    player.set_tag("Player");
    auto& vitals = player.add_component<fps::PlayerVitals>();
    world.create_object("WeaponRoot", &player).add_component<fps::WeaponInventory>();
    world.end_batch();
    return vitals;
  }

  // A short, silent clip (a clip with no samples plays nothing at all).
  static audio::ClipAsset make_clip() {
    audio::PcmData pcm;
    pcm.channels = 1;
    pcm.sample_rate = 8000;
    pcm.samples.assign(8000, 0);
    return {"sounds/head_shot.wav", std::make_shared<audio::AudioClip>("head_shot", std::move(pcm))};
  }

  // The one-shot sources playing `clip`.
  std::vector<const audio::AudioSource*> sounds_of(const audio::ClipAsset& clip) const {
    std::vector<const audio::AudioSource*> out;
    for (const GameObject* o : world.all_objects()) {
      const auto* source = o->get_component<audio::AudioSource>();
      if (source != nullptr && source->clip.get() == clip.get()) out.push_back(source);
    }
    return out;
  }

  void frame() { world.step(kFrame); }
  // Whole frames for `seconds` of game time.
  void run(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) frame();
  }

  prefs::PreferenceStore store;
  prefs::CurrentStoreScope store_scope{store};
  engine::World world;
};

}  // namespace hm::game::testing
