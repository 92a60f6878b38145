#pragma once
// A headless world with the player's weapons as the player template lays them out (a main camera whose
// rig names a weapon root with the inventory and its weapons numbered from 0), an in-memory preference
// store, and builders for weapon assigners lying in the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "inventory/WeaponAssigner.h"
#include "inventory/inventory_types.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/template_ref.h"
#include "platform/engine/world.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/fps_types.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/fps/weapon_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_types.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "ui/game_ui_types.h"

namespace hm::game::testing {

using engine::GameObject;

class WeaponWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  WeaponWorld() {
    engine::Registry& registry = engine::Registry::instance();
    physics::register_physics_types(registry);
    fps::register_fps_types(registry);
    register_game_ui_types(registry);
    register_inventory_types(registry);
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
    world.add_system<input::InputSystem>(std::make_unique<input::ScriptedInputSource>());
    world.add_system<physics::PhysicsSystem>();
  }

  // `count` weapons numbered 0..count-1, each dropping as a WeaponPickup; `owned` lists the owned slots.
  fps::WeaponInventory& make_inventory(int count, std::initializer_list<int> owned, int max_weapons,
                                       int current) {
    pickup_source = &world.create_template("DroppedWeapon");
    pickup_source->add_component<fps::WeaponPickup>();
    world.begin_batch();
    GameObject& camera = world.create_object("Camera");
    camera.set_tag("MainCamera");
    camera.add_component<render::Camera>();
    auto& rig = camera.add_component<fps::CameraRig>();
    GameObject& root = world.create_object("WeaponRoot", &camera);
    rig.weapon_root = root.handle();
    inventory = &root.add_component<fps::WeaponInventory>();
    inventory->max_weapons = max_weapons;
    inventory->current_slot = current;
    for (int i = 0; i < count; ++i) {
      GameObject& object = world.create_object("Weapon", &root);
      auto& weapon = object.add_component<fps::WeaponState>();
      weapon.number = i;
      weapon.owned = std::find(owned.begin(), owned.end(), i) != owned.end();
      weapon.pickup = engine::TemplateRef(pickup_source->handle());
      inventory->weapons.push_back(object.handle());
    }
    world.end_batch();
    return *inventory;
  }

  // A weapon lying in the level: the assigner on the root, its collider child tagged "Usable".
  WeaponAssigner& make_assigner(int weapon_number, bool remove_on_use) {
    world.begin_batch();
    GameObject& object = world.create_object("WeaponInLevel");
    auto& assigner = object.add_component<WeaponAssigner>();
    assigner.weaponNumber = weapon_number;
    assigner.removeOnUse = remove_on_use;
    assigner.pickupSound = pickup_clip;
    assigner.fullSound = full_clip;
    world.create_object("Collider", &object).set_tag("Usable");
    world.end_batch();
    return assigner;
  }

  fps::WeaponState& weapon(int slot) const { return *inventory->weapon_at(static_cast<std::size_t>(slot)); }

  // The weapons dropped into the world, by weapon number.
  std::vector<int> dropped() const {
    std::vector<int> numbers;
    for (const fps::WeaponPickup* p : world.find_all_of_type<fps::WeaponPickup>())
      numbers.push_back(p->weapon_number);
    return numbers;
  }

  // How many one-shot sources play `clip`.
  std::size_t playing(const audio::ClipAsset& clip) const {
    std::size_t count = 0;
    for (const GameObject* o : world.all_objects()) {
      const auto* source = o->get_component<audio::AudioSource>();
      if (source != nullptr && source->clip.get() == clip.get()) ++count;
    }
    return count;
  }

  // A short, silent clip (a clip with no samples plays nothing at all).
  static audio::ClipAsset make_clip(const char* name) {
    audio::PcmData pcm;
    pcm.channels = 1;
    pcm.sample_rate = 8000;
    pcm.samples.assign(8000, 0);
    return {name, std::make_shared<audio::AudioClip>(name, std::move(pcm))};
  }

  void frame() { world.step(kFrame); }
  // Whole frames for `seconds` of game time.
  void run(float seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) frame();
  }

  prefs::PreferenceStore store;
  prefs::CurrentStoreScope store_scope{store};
  engine::World world;
  fps::WeaponInventory* inventory = nullptr;
  GameObject* pickup_source = nullptr;
  audio::ClipAsset pickup_clip = make_clip("sounds/pickup.wav");
  audio::ClipAsset full_clip = make_clip("sounds/full.wav");
};

}  // namespace hm::game::testing
