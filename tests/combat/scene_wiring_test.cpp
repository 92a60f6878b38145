// The road of one shot as scene data wires it: a player's hit on the head part kills the zombie, its
// death list drops the kill reward through the level's spawner, and the removed body counts a kill.

#include <gtest/gtest.h>

#include <cstddef>

#include "combat/npc_fixture.h"
#include "platform/animation/animation_types.h"
#include "platform/engine/scene_file_loader.h"
#include "progress/player_pref_level_controllers.h"

namespace hm::game {
namespace {

class SceneWiring : public testing::NpcWorld {
 protected:
  std::size_t count_named(std::string_view name) const {
    std::size_t count = 0;
    for (const engine::GameObject* o : world.all_objects()) count += o->name() == name ? 1 : 0;
    return count;
  }
};

TEST_F(SceneWiring, AKillingShotOnTheHeadDropsTheRewardAndTheRemovedBodyCountsAKill) {
  animation::register_animation_types(engine::Registry::instance());
  ASSERT_TRUE(
      engine::load_scene_file(world, "tests/fixtures/combat/rewarding_zombie.json", "rewarding_zombie.json"));
  frame();
  auto* head = world.find_first_of_type<LocationDamage>();
  ASSERT_NE(head, nullptr);
  const engine::ObjectHandle zombie = world.find("Zombie");

  head->receive_hit({40.0f, {0.0f, 0.0f, 1.0f}, {0.0f, 1.6f, 0.0f}, {}, true, false});
  EXPECT_FALSE(head->belongs_to_living_npc()) << "2.5 x 40 takes all 100 hit points";
  EXPECT_EQ(count_named("Apple"), 3u) << "the template and two dropped apples";
  EXPECT_EQ(PlayerPrefLevelControllers::GetTotalKills(), 0);

  run(2.1f);
  EXPECT_FALSE(zombie);
  EXPECT_EQ(PlayerPrefLevelControllers::GetTotalKills(), 1);
}

}  // namespace
}  // namespace hm::game
