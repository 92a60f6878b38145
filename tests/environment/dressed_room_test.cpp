// The environment components as scene data carries them: every field loads under its name, and the
// box opens and closes as the player's collider crosses its trigger in the physics step.

#include <gtest/gtest.h>

#include "ambient_fixture.h"
#include "environment/MaterialType.h"
#include "environment/MultiDimensionalInt.h"
#include "environment/TerrainRand.h"
#include "environment/TouchControlsKeyboardToggle.h"
#include "environment/effectSpawnVolume.h"
#include "environment/simpleFPSCamera.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_types.h"
#include "support/require.h"

namespace hm::game {
namespace {

// Builds a world from a JSON scene file and checks what the loader made of it. The constructor
// puts the physics and animation types, and a physics system, on top of the environment types and
// input system that AmbientWorld sets up; a test then calls load() and finds objects by name. One
// test reads loaded fields without stepping a frame, while the other moves the player's transform
// and lets the physics steps report the crossing to the box's animator.
class DressedRoom : public testing::AmbientWorld {
 protected:
  DressedRoom() {
    physics::register_physics_types(engine::Registry::instance());
    animation::register_animation_types(engine::Registry::instance());
    world.add_system<physics::PhysicsSystem>();
  }
  void load() {
    ASSERT_TRUE(
        engine::load_scene_file(world, "tests/fixtures/environment/dressed_room.json", "dressed_room.json"));
  }
};

TEST_F(DressedRoom, EveryComponentLoadsWithItsFields) {
  load();
  const engine::GameObject* dressing = world.find("Dressing");
  ASSERT_NE(dressing, nullptr);
  EXPECT_EQ(hm::test::component<MaterialType>(*dressing).TypeOfMaterial,
            MaterialType::MaterialTypeEnum::Glass);
  EXPECT_EQ(hm::test::component<MultiDimensionalInt>(*dressing).NpcCounts, (std::vector<int>{3, 2}));
  EXPECT_EQ(hm::test::component<TerrainRand>(*dressing).count, 50);
  const auto& toggle = hm::test::component<TouchControlsKeyboardToggle>(*dressing);
  EXPECT_TRUE(toggle.turnOffTouchControls);
  EXPECT_EQ(toggle.toggleHotkey, input::Key::f12) << "the default stays when scene data leaves it out";
  EXPECT_EQ(hm::test::component<simpleFPSCamera>(*dressing).maximumY, 45.0f);
  const engine::GameObject* spark = hm::test::component<effectSpawnVolume>(*dressing).effectToSpawn.get();
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->name(), "Spark");
}

TEST_F(DressedRoom, ThePlayerCrossingTheTriggerTogglesTheBoxBothWays) {
  load();
  engine::GameObject* player = world.find("Player");
  auto* animator = world.find("Box")->get_component<animation::Animator>();
  animator->set_enabled(false);  // keep the trigger parameter for the test to read
  // One frame at the player's starting place gives the baseline: loading and the first physics
  // step must not set the trigger by themselves.
  frame();
  EXPECT_FALSE(animator->is_trigger_set("ToggleBox"));

  player->transform().set_position({0.0f, 0.0f, 0.0f});
  // Six frames: t runs from 0 to about 0.083 in steps of 1/60, and the 1e-4 margin in run() keeps
  // rounding from adding a seventh.
  run(0.1f);
  EXPECT_TRUE(animator->is_trigger_set("ToggleBox")) << "entered";
  // Cleared by hand because the disabled animator leaves it set; otherwise the check after leaving
  // would pass on the trigger from entering.
  animator->reset_trigger("ToggleBox");

  player->transform().set_position({0.0f, 0.0f, 10.0f});
  run(0.1f);
  EXPECT_TRUE(animator->is_trigger_set("ToggleBox")) << "left";
}

}  // namespace
}  // namespace hm::game
