// The shipped data: the player's weapon set and the zombie template load, hold what the game relies
// on, and fight each other.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fps/combat_fixture.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_types.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/template_library.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/navigation/navigation_types.h"
#include "platform/particles/particles_types.h"
#include "platform/physics/collider.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_types.h"
#include "support/require.h"

namespace hm::fps {
namespace {

using combat_testing::CombatWorld;
using combat_testing::LevelStub;

// Loads the shipped JSON templates into a test world and checks them both as data and in play. The
// fixture registers the component types and sets the asset root first, since the templates are
// read from there and built from those types. One test walks through the weapon set slot by slot;
// the other clones the weapons and a zombie, shoots it through scripted mouse input and follows
// its death through to the removal of the body.
class ShippedData : public CombatWorld {
 protected:
  ShippedData() {
    engine::Registry& registry = engine::Registry::instance();
    navigation::register_navigation_types(registry);
    animation::register_animation_types(registry);
    audio::register_audio_types(registry);
    particles::register_particles_types(registry);
    render::register_render_types(registry);
    render::register_render_assets(engine::AssetCache::instance());
    engine::AssetCache::instance().set_root(engine::AssetCache::find_root(""));
    world.add_system<navigation::NavigationSystem>();
  }

  // A clone of the template file at `path`; null (with a failure) when the file is refused.
  engine::GameObject* clone_template(const std::string& path, engine::Vec3 at) {
    // The loader puts its reason for refusing a file here, and the failure message shows it. The
    // check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value;
    // callers assert on the null result instead.
    std::string why;
    const engine::GameObject* source = engine::TemplateLibrary::current().load(path, why);
    EXPECT_NE(source, nullptr) << path << ": " << why;
    return source != nullptr ? world.clone(*source, at, engine::Quat::identity()) : nullptr;
  }
};

// Slots 0 to 2 are fists, knife and grenade, and the guns fill slots 3 to 17, which makes 18. Code
// that selects a weapon by number relies on the number matching the slot index.
TEST_F(ShippedData, WeaponSetHoldsFistsKnifeGrenadeAndTheFifteenGunsInNumberOrder) {
  engine::GameObject* weapons = clone_template("templates/player_weapons.json", kEye);
  ASSERT_NE(weapons, nullptr);
  auto& inventory = hm::test::component<WeaponInventory>(*weapons);
  ASSERT_EQ(inventory.slot_count(), 18u);
  std::set<int> numbers;
  for (std::size_t i = 0; i < inventory.slot_count(); ++i) {
    const WeaponState* weapon = inventory.weapon_at(i);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->number, static_cast<int>(i));
    numbers.insert(weapon->number);
    // This one flag decides most expectations below: guns count toward the total, can be dropped
    // and picked up, reload and have a muzzle flash, while the first three slots do none of this.
    const bool gun = i >= 3;
    EXPECT_EQ(weapon->counts_toward_total, gun) << i;
    EXPECT_EQ(weapon->droppable, gun) << i;
    EXPECT_EQ(static_cast<bool>(weapon->pickup), gun) << i;
    EXPECT_GT(weapon->fire_rate, 0.0f) << i;
    EXPECT_TRUE(weapon->fire_sound) << i;
    EXPECT_EQ(static_cast<bool>(weapon->reload_sound), gun) << i;
    const engine::GameObject* flash = weapon->muzzle_flash.get();
    EXPECT_EQ(flash != nullptr, gun) << i;
    if (flash != nullptr) {
      EXPECT_FALSE(flash->active_self()) << "the flash shows only while firing";
    }
    // What the player sees: the view's clips, with the flash at the view model's muzzle.
    const animation::Animation* view = weapon->view.get();
    ASSERT_NE(view, nullptr) << i;
    std::set<std::string> clip_names;
    for (const animation::AnimationClip& clip : view->clips) clip_names.insert(clip.name);
    EXPECT_TRUE(clip_names.contains("Idle") && clip_names.contains("Fire")) << i;
    EXPECT_EQ(clip_names.contains("Reload"), gun) << i;
    if (flash != nullptr) {
      // A flash outside the view model's hierarchy would not follow the weapon as the view moves.
      EXPECT_TRUE(flash->transform().is_child_of(view->game_object())) << i;
    }
  }
  EXPECT_EQ(numbers.size(), 18u);
  EXPECT_TRUE(inventory.weapon_at(0)->owned) << "the fists are in hand from the start";
  EXPECT_TRUE(inventory.weapon_at(0)->is_melee());
  EXPECT_TRUE(inventory.weapon_at(1)->is_melee());
  EXPECT_TRUE(inventory.weapon_at(2)->is_throwing_weapon());
}

// The level must hear of the death exactly once, even if further shots land on the body after the
// killing one.
TEST_F(ShippedData, PistolShotsKillAZombieThatReportsItsDeathToTheLevelOnce) {
  // Static storage lets the hook's lambda reach the controller without a capture.
  static engine::Handle<engine::Component> controller;
  auto& level = world.create_object("Level").add_component<LevelStub>();
  controller = &level;
  game_hooks().level_controller = [] { return controller.get(); };
  world.begin_batch();
  auto& floor = world.create_object("Floor").add_component<navigation::NavMeshSurface>();
  // The box is added inside the batch, so the surface already has its walkable ground when the
  // batch ends and before the zombie is cloned onto it. Its top lies at y = 0, where the zombie
  // stands.
  floor.boxes.push_back({{0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f}, navigation::kDefaultArea, false});
  world.end_batch();

  engine::GameObject* weapons = clone_template("templates/player_weapons.json", kEye);
  engine::GameObject* npc = clone_template("templates/zombie.json", {0.0f, 0.0f, 6.0f});
  ASSERT_NE(weapons, nullptr);
  ASSERT_NE(npc, nullptr);
  auto& inventory = hm::test::component<WeaponInventory>(*weapons);
  engine::GameObject& zombie = *npc;
  for (const auto* part : zombie.get_components_in_children<physics::Collider>()) {
    // Auto-shoot picks its targets by this tag, so a collider without it would be ignored by the
    // crosshair.
    EXPECT_EQ(part->game_object().tag(), "Flesh");
  }
  hm::test::component<NpcBrain>(zombie).sight_range = 0.0f;  // stands still to be shot
  // Slot 3 has to be owned and loaded before it can be selected and fired.
  inventory.GiveAllWeaponsAndAmmo();
  inventory.start_select(3, true);  // Glock_0
  run(0.1f);
  ASSERT_EQ(inventory.current_slot, 3);

  // Taken before the shooting so that the removal can be seen at the end: the handle turns false
  // once the object is gone.
  const engine::ObjectHandle body = zombie.handle();
  // Each round presses for 0.1 s and releases for 0.2 s, so each shot is a fresh trigger pull,
  // whatever the gun's fire mode. Eight pulls take 2.4 s and must be enough to kill.
  for (int shot = 0; shot < 8; ++shot) {
    script->press(input::MouseButton::left);
    run(0.1f);
    script->release(input::MouseButton::left);
    run(0.2f);
  }
  EXPECT_TRUE(hm::test::component<NpcDamage>(zombie).is_dead());
  EXPECT_EQ(level.enemies_killed, 1);
  run(11.0f);
  EXPECT_FALSE(body) << "the body is removed after its delay";
}

}  // namespace
}  // namespace hm::fps
