// NPC behaviour: noticing and chasing the player on the navigation mesh, attacking in reach, and the
// hit-reaction flag's rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fps/combat_fixture.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_system.h"
#include "support/require.h"

namespace hm::fps {
namespace {

using combat_testing::CombatWorld;

class NpcBehaviour : public CombatWorld {
 protected:
  NpcBehaviour() {
    world.add_system<navigation::NavigationSystem>();
    world.begin_batch();
    auto& surface = world.create_object("Level").add_component<navigation::NavMeshSurface>();
    surface.boxes.push_back({{0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f}, navigation::kDefaultArea, false});
    world.end_batch();
  }

  // A zombie at `at` that walks on the mesh; it notices the player within 15 units.
  NpcBrain& make_walker(engine::Vec3 at) {
    NpcDamage& npc = make_npc(at, 100.0f);
    npc.game_object().add_component<navigation::NavMeshAgent>();
    auto& brain = hm::test::component<NpcBrain>(npc.game_object());
    brain.sight_range = 15.0f;
    brain.wander_radius = 0.0f;
    brain.attack_damage = 10.0f;
    brain.attack_interval = 1.0f;
    return brain;
  }

  float flat_distance(const engine::GameObject& a, const engine::GameObject& b) const {
    engine::Vec3 d = a.transform().position() - b.transform().position();
    d.y = 0.0f;
    return d.length();
  }
};

TEST_F(NpcBehaviour, NpcNoticesThePlayerInSightChasesAndStrikesInReachAtItsInterval) {
  NpcBrain& zombie = make_walker({0.0f, 0.0f, -8.0f});
  auto& player = make_player({0.0f, 0.0f, 8.0f});
  run(1.0f);
  EXPECT_FALSE(zombie.is_chasing()) << "16 units away: out of sight";

  player.transform().set_position({0.0f, 0.0f, 4.0f});
  run(6.0f);
  EXPECT_TRUE(zombie.is_chasing());
  EXPECT_LE(flat_distance(zombie.game_object(), player.game_object()), zombie.attack_range + 0.1f);
  const float taken = player.damage_taken;
  EXPECT_GE(taken, 10.0f);
  run(2.0f);
  EXPECT_NEAR(player.damage_taken - taken, 20.0f, 10.0f) << "about one blow a second";
}

TEST_F(NpcBehaviour, HitReactionHaltsTravelAndAttacksAndRefusesSlowSpeedsUntilCleared) {
  NpcBrain& zombie = make_walker({0.0f, 0.0f, -8.0f});
  auto& player = make_player({0.0f, 0.0f, 2.0f});
  run(0.5f);
  ASSERT_TRUE(zombie.is_chasing());

  zombie.current_speed = 0.0f;
  zombie.set_speed(zombie.current_speed);
  zombie.agent()->set_is_stopped(true);
  zombie.set_hit_reaction(true);
  zombie.set_speed(0.05f);
  EXPECT_FLOAT_EQ(zombie.current_speed, 0.0f) << "below 0.1 is refused while reacting";
  run(0.5f);  // the agent brakes to a halt
  const engine::Vec3 held = zombie.transform().position();
  run(1.5f);
  EXPECT_LT(engine::distance(zombie.transform().position(), held), 0.05f);
  EXPECT_FLOAT_EQ(player.damage_taken, 0.0f);

  zombie.set_hit_reaction(false);
  zombie.set_speed(zombie.current_speed);
  run(4.0f);
  EXPECT_LE(flat_distance(zombie.game_object(), player.game_object()), zombie.attack_range + 0.1f);
  EXPECT_GT(player.damage_taken, 0.0f);
}

TEST_F(NpcBehaviour, FrozenRunSpeedHoldsTheChaseInPlaceUntilReleased) {
  NpcBrain& zombie = make_walker({0.0f, 0.0f, -6.0f});
  make_player({0.0f, 0.0f, 4.0f});
  zombie.SetRunSpeed(0.0f);
  run(2.0f);
  EXPECT_NEAR(zombie.transform().position().z, -6.0f, 0.05f);
  zombie.SetRunSpeed(1.0f);
  run(2.0f);
  EXPECT_GT(zombie.transform().position().z, -5.0f);
}

// A crowd that notices the player together plans together once; after that each NPC keeps its own
// re-planning period, and the turns are spread so that no frame plans more than its share.
TEST_F(NpcBehaviour, ACrowdChasingTogetherReplansInDifferentFramesEachAtItsOwnPeriod) {
  constexpr int kCrowd = 40;
  constexpr float kPeriod = 0.25f;  // seconds between two plans of one chasing NPC
  make_player({0.0f, 0.0f, 3.0f});
  for (int i = 0; i < kCrowd; ++i) {
    // Out of reach for good: they never arrive, so every one of them keeps chasing.
    make_walker({static_cast<float>(i % 10) - 4.5f, 0.0f, -6.0f - static_cast<float>(i / 10)}).attack_range =
        -1.0f;
  }
  const navigation::NavMesh& mesh =
      *hm::test::component<navigation::NavMeshSurface>(*world.find("Level")).mesh();
  world.step(kFrame);  // every NPC notices the player and plans at once
  const std::uint64_t after_first = mesh.searches();
  EXPECT_EQ(after_first, static_cast<std::uint64_t>(kCrowd));

  const int frames = 120;
  const float share = kCrowd * kFrame / kPeriod;  // plans per frame on average
  std::uint64_t busiest = 0;
  for (int f = 0; f < frames; ++f) {
    const std::uint64_t before = mesh.searches();
    world.step(kFrame);
    busiest = std::max(busiest, mesh.searches() - before);
  }
  EXPECT_LE(static_cast<float>(busiest), std::ceil(share) + 1.0f);
  const float expected_total = kCrowd * frames * kFrame / kPeriod;
  EXPECT_NEAR(static_cast<float>(mesh.searches() - after_first), expected_total, kCrowd);
}

}  // namespace
}  // namespace hm::fps
