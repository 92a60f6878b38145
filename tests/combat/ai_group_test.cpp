// NPC groups: spawns only behind the player's back (beside counts as seen), from the very first
// frame, at least the interval apart, never more alive than the spawn points, and never beyond the
// lifetime budget; a missing template is reported once and spawns nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/AIGroup.h"
#include "combat/npc_fixture.h"

namespace hm::game {
namespace {

using engine::GameObject;
using engine::Vec3;

// The template carries nothing but a damage receiver of 10 hit points, which is enough to count
// spawns by component and to kill them with one blow.
class NpcGroup : public testing::NpcWorld {
 protected:
  NpcGroup() {
    make_player();  // at the origin, facing +Z
    walker = &world.create_template("Walker");
    walker->add_component<fps::NpcDamage>().hit_points = 10.0f;
  }

  // The fields are set inside the batch so that the group already has them when it goes live,
  // since its first frame may spawn. The defaults allow one spawn every 3 seconds, 3 alive at a
  // time and 20 in all.
  AIGroup& make_group(Vec3 at, float interval = 3.0f, int max_count = 3, int budget = 20) {
    world.begin_batch();
    GameObject& object = world.create_object("Group");
    object.transform().set_position(at);
    auto& group = object.add_component<AIGroup>();
    group.m_Templates = {engine::TemplateRef(walker->handle())};
    group.m_SpawnInterval = interval;
    group.m_MaxCount = max_count;
    group.maxObjectsToInstantiate = budget;
    world.end_batch();
    return group;
  }
  // Dead NPCs are left out, so the counts do not depend on when a corpse leaves the world.
  std::vector<fps::NpcDamage*> spawned() const {
    std::vector<fps::NpcDamage*> out;
    for (fps::NpcDamage* npc : world.find_all_of_type<fps::NpcDamage>()) {
      if (!npc->is_dead()) out.push_back(npc);
    }
    return out;
  }
  static void kill(fps::NpcDamage& npc) { npc.apply_damage(100.0f, {}, {}, {}, true, false, nullptr, 0.0f); }

  GameObject* walker = nullptr;
};

TEST_F(NpcGroup, SpawnsOnTheFirstFrameOnlyWhenTheGroupIsBehindThePlayer) {
  struct Case {
    const char* where;
    Vec3 at;
    std::size_t spawned;
  };
  // With the player at the origin facing +Z, the group at x = 10, z = 0 is at a right angle to the
  // view, the border case, and has to count as seen.
  const Case cases[] = {
      {"behind", {0.0f, 0.0f, -10.0f}, 1},
      {"exactly beside", {10.0f, 0.0f, 0.0f}, 0},
      {"in front", {2.0f, 0.0f, 10.0f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    AIGroup& group = make_group(c.at);
    frame();
    EXPECT_EQ(spawned().size(), c.spawned);
    EXPECT_EQ(group.m_AliveAgents.size(), c.spawned);
    // Spawns are children of their group, so destroying it at once also clears them and the next
    // case counts from zero.
    world.destroy_now(group.game_object());
  }
}

TEST_F(NpcGroup, SpawnPointsLieAroundTheGroupAndSpawnsBecomeItsChildren) {
  const Vec3 centre{0.0f, 0.0f, -20.0f};
  AIGroup& group = make_group(centre, 3.0f, 5);
  frame();
  ASSERT_EQ(group.m_SpawnPoints.size(), 5u);
  // The radius bounds x and z separately, so the points fill a square around the centre, not a
  // circle.
  for (const Vec3 point : group.m_SpawnPoints) {
    EXPECT_LE(std::abs(point.x - centre.x), group.m_GroupRadius);
    EXPECT_LE(std::abs(point.z - centre.z), group.m_GroupRadius);
    EXPECT_FLOAT_EQ(point.y, centre.y) << "no mesh near: the candidate itself";
  }
  ASSERT_EQ(spawned().size(), 1u);
  const GameObject& npc = spawned()[0]->game_object();
  EXPECT_TRUE(npc.transform().is_child_of(group.game_object()));
  EXPECT_NE(std::find(group.m_SpawnPoints.begin(), group.m_SpawnPoints.end(), npc.transform().position()),
            group.m_SpawnPoints.end());
}

TEST_F(NpcGroup, ADeathFreesAPlaceThatIsRefilledOnlyAfterTheInterval) {
  AIGroup& group = make_group({0.0f, 0.0f, -10.0f}, 3.0f, 3);
  run(5.0f);
  EXPECT_EQ(spawned().size(), 2u) << "at 0 and 3 seconds";
  run(2.0f);
  ASSERT_EQ(spawned().size(), 3u) << "and at 6";
  // The kill comes at 7 seconds, while the last spawn was at 6. At 8.9 the place is still empty
  // and at 9.2 it is filled, so the interval runs from the last spawn and not from the death.
  kill(*spawned()[0]);
  EXPECT_EQ(group.m_AliveAgents.size(), 2u);
  run(1.9f);
  EXPECT_EQ(spawned().size(), 2u) << "less than the interval since the last spawn";
  run(0.3f);
  EXPECT_EQ(spawned().size(), 3u) << "refilled 3 seconds after the previous spawn";
  run(10.0f);
  EXPECT_EQ(spawned().size(), 3u) << "never more alive than spawn points";
}

// A budget of 2 at one spawn a second is used up after the spawns at 0 and 1 seconds, although a
// third place is free. The field itself counts down, which is why it ends at 0.
TEST_F(NpcGroup, TheBudgetEndsSpawningForGoodEvenWithNoneAlive) {
  AIGroup& group = make_group({0.0f, 0.0f, -10.0f}, 1.0f, 3, 2);
  run(2.5f);
  ASSERT_EQ(spawned().size(), 2u);
  for (fps::NpcDamage* npc : spawned()) kill(*npc);
  run(5.0f);
  EXPECT_EQ(spawned().size(), 0u);
  EXPECT_EQ(group.maxObjectsToInstantiate, 0);
}

TEST_F(NpcGroup, AMissingTemplateIsReportedOnceAndSpawnsNothing) {
  AIGroup& group = make_group({0.0f, 0.0f, -10.0f}, 1.0f);
  // No frame has run yet, so the group has not spawned from the valid template it was built with.
  // Five seconds at a one-second interval then give several attempts but a single error.
  group.m_Templates = {engine::TemplateRef()};
  run(5.0f);
  EXPECT_TRUE(spawned().empty());
  EXPECT_EQ(group.maxObjectsToInstantiate, 20) << "no budget spent on nothing";
  std::size_t errors = 0;
  for (const engine::LogLine& line : engine::Log::captured())
    errors += line.level == engine::LogLevel::error && line.text.find("AIGroup 'Group'") != std::string::npos;
  EXPECT_EQ(errors, 1u);
}

}  // namespace
}  // namespace hm::game
