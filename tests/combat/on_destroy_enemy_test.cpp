// The kill statistic: every destroyed enemy object adds one to "TotalKills", whether its body is
// removed or its level is left, and completes a task of a level won by kills or pickups.

#include <gtest/gtest.h>

#include <climits>

#include "combat/OnDestroyEnemy.h"
#include "combat/combat_types.h"
#include "level/chapter_fixture.h"
#include "support/require.h"

namespace hm::game {
namespace {

using engine::GameObject;

// Each test starts a level, changes it, and reads the statistic back through
// PlayerPrefLevelControllers, which still answers once that level is gone.
class KillCount : public testing::ChapterFixture {
 protected:
  void SetUp() override {
    ChapterFixture::SetUp();
    register_combat_types(engine::Registry::instance());
  }

  // An enemy inside the live level, past its first frame.
  GameObject& add_enemy() {
    // Being a child of the controller's object ties the enemy to the level, so leaving or
    // replacing the level takes it along. A chapter must be started first, because controller() is
    // dereferenced here.
    GameObject& enemy = world.create_object("Enemy", &controller()->game_object());
    enemy.add_component<OnDestroyEnemy>();
    frame();
    return enemy;
  }

  void remove(GameObject& enemy) {
    world.destroy(enemy);
    frame();
  }

  static bool sequence_refused() {
    for (const engine::LogLine& line : engine::Log::captured()) {
      if (line.text.find("A sequence cannot start") != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(KillCount, LeavingALevelWithTwoEnemiesInItCountsTwoKills) {
  start_chapter(0);
  add_enemy();
  add_enemy();
  // Starting from 5 shows that the two kills are added to the stored total, 5 + 2 = 7, and do not
  // overwrite it.
  PlayerPrefLevelControllers::SetTotalKills(5);

  ASSERT_TRUE(world.load_scene_now("MainMenu"));
  EXPECT_EQ(PlayerPrefLevelControllers::GetTotalKills(), 7);
  EXPECT_FALSE(sequence_refused()) << "the dying level is asked for nothing";
}

TEST_F(KillCount, ARemovedEnemyCompletesAPickupTaskOnlyWhenTheLevelHasItsHud) {
  configure_level = [](LevelController& c, int) {
    c.dependOnPickups = true;
    c.itemsToPickCount = 3;
  };
  start_chapter(0);
  GameObject& first = add_enemy();
  GameObject& second = add_enemy();
  ASSERT_EQ(hm::test::component<OnDestroyEnemy>(first).levelController,
            engine::Handle<LevelController>(controller()));

  remove(first);
  EXPECT_EQ(controller()->itemsToPickCount, 2);
  // Emptying the handle takes the HUD away while the level lives on. The first removal brought the
  // count from 3 to 2; the second must leave it at 2 and still count as a kill.
  controller()->gamePlayHud = {};
  remove(second);
  EXPECT_EQ(controller()->itemsToPickCount, 2);
  EXPECT_EQ(PlayerPrefLevelControllers::GetTotalKills(), 2) << "counted either way";
}

TEST_F(KillCount, ALevelWonOtherwiseCompletesNoTaskButCountsTheKill) {
  configure_level = [](LevelController& c, int) { c.itemsToPickCount = 3; };
  start_chapter(0);
  remove(add_enemy());
  EXPECT_EQ(controller()->itemsToPickCount, 3);
  EXPECT_EQ(PlayerPrefLevelControllers::GetTotalKills(), 1);
}

TEST_F(KillCount, TheLastKillReplacesTheLevelOnceAndTheBodiesLeftInItCount) {
  configure_level = [](LevelController& c, int) {
    c.dependOnZombiesKill = true;
    c.maxZombies = 1;
  };
  start_chapter(0);
  add_enemy();
  // The kill is reported by hand and the enemy's body stays in the level. The single kill expected
  // below therefore comes from that body going when the level is replaced.
  controller()->EnemyKilled();
  run_game_seconds(5.0f);

  EXPECT_EQ(live_level(), "Level 1");
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 1);
  EXPECT_EQ(PlayerPrefLevelControllers::GetTotalKills(), 1);
  EXPECT_FALSE(sequence_refused());
}

TEST_F(KillCount, TheCounterStopsAtItsLimit) {
  start_chapter(0);
  // One more than INT_MAX would overflow a signed int, so the total has to stay where it is.
  PlayerPrefLevelControllers::SetTotalKills(INT_MAX);
  remove(add_enemy());
  EXPECT_EQ(PlayerPrefLevelControllers::GetTotalKills(), INT_MAX);
}

}  // namespace
}  // namespace hm::game
