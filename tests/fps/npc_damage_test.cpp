// NPC deaths: once per death, the on-death list before the ragdoll, the enemy-count report, the body's
// removal after its delay.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fps/combat_fixture.h"
#include "platform/engine/binding.h"
#include "platform/engine/log.h"
#include "support/require.h"

namespace hm::fps {
namespace {

using combat_testing::CombatWorld;
using combat_testing::RecordingPart;
using combat_testing::Tally;

// Kills NPCs, by direct calls to apply_damage or with a player's gun, and checks what a lethal hit
// sets off and how often. make_counted_npc builds the victim and points `tally` at a component
// named in the on-death list, so tally->count tells how many times that list ran. hit fixes the
// direction, origin and force of a blow and leaves the damage and the is_player flag to the
// caller. `tally` is null until make_counted_npc has run, so a test calls that first.
class NpcDeath : public CombatWorld {
 protected:
  // An NPC with 50 hit points whose on-death list calls a tally's "Count".
  NpcDamage& make_counted_npc() {
    NpcDamage& npc = make_npc({0.0f, 0.0f, 6.0f}, 50.0f);
    tally = &world.create_object("Tally").add_component<Tally>();
    npc.on_death.emplace_back(engine::Handle<engine::Component>(tally), "Count");
    return npc;
  }

  void hit(NpcDamage& npc, float damage, bool is_player = true) {
    npc.apply_damage(damage, {0.0f, 0.0f, 1.0f}, kEye, {}, is_player, false, nullptr, 2.75f);
  }

  Tally* tally = nullptr;
};

TEST_F(NpcDeath, LethalHitRunsTheDeathListAndListenersOnceThenTheRagdoll) {
  NpcDamage& npc = make_counted_npc();
  int listened = 0;
  bool list_ran_before_listener = false;
  // The listener samples the tally at the moment it runs: a count of 1 there means the death list
  // had already gone. It captures locals by reference, so it must not fire after the test body
  // ends.
  npc.add_death_listener([&] {
    ++listened;
    list_ran_before_listener = tally->count == 1;
  });
  auto* body = npc.game_object().get_component_in_children<physics::Rigidbody>();
  run(kFrame);

  // 50 - 30 leaves 20, so nothing about death may have started yet.
  hit(npc, 30.0f);
  EXPECT_FLOAT_EQ(npc.hit_points, 20.0f);
  EXPECT_EQ(tally->count, 0);
  EXPECT_TRUE(body->is_kinematic);
  // 20 - 30 would give -10, but the value stops at 0. No frame is stepped before the checks, so
  // the list, the listener and the ragdoll must all run inside this call.
  hit(npc, 30.0f);
  EXPECT_FLOAT_EQ(npc.hit_points, 0.0f) << "never below 0";
  EXPECT_EQ(tally->count, 1);
  EXPECT_EQ(listened, 1);
  EXPECT_TRUE(list_ran_before_listener);
  EXPECT_FALSE(hm::test::component<NpcBrain>(npc.game_object()).enabled())
      << "a disabled brain marks the dead";
  EXPECT_FALSE(body->is_kinematic) << "the parts go limp";

  // The corpse is hit once as the player and once not, since neither kind may start a second
  // death.
  hit(npc, 30.0f);
  hit(npc, 30.0f, false);
  EXPECT_EQ(tally->count, 1);
  EXPECT_EQ(listened, 1);
}

TEST_F(NpcDeath, HitsThatAreNotNumbersChangeNothingAndNegativeOnesDoNotHeal) {
  NpcDamage& npc = make_counted_npc();
  // NaN compares false with everything, so once in the hit points it would defeat any later "is it
  // 0 yet" test; infinity would kill at once and -40 would raise 50 to 90.
  hit(npc, std::numeric_limits<float>::quiet_NaN());
  hit(npc, std::numeric_limits<float>::infinity());
  hit(npc, -40.0f);
  EXPECT_FLOAT_EQ(npc.hit_points, 50.0f);
  EXPECT_EQ(tally->count, 0);
}

TEST_F(NpcDeath, PlayerShotsKillThroughTheBodyPartAndTheBodyIsRemovedAfterItsDelay) {
  NpcDamage& npc = make_counted_npc();
  npc.body_removal_delay = 2.0f;
  int destroyed = 0;
  auto* part = npc.game_object().get_component_in_children<RecordingPart>();
  part->game_object().add_component<Tally>().destroyed = &destroyed;
  WeaponState& gun = make_gun(WeaponState::FireMode::semi_automatic, 5.0f);
  gun.damage = 60.0f;
  // A handle is kept because the object is destroyed during the test; the handle then tests false,
  // where a reference would dangle.
  const engine::ObjectHandle body = npc.game_object().handle();

  script->press(input::MouseButton::left);
  run(0.1f);
  EXPECT_EQ(tally->count, 1);
  // 0.1 + 1.8 = 1.9 seconds falls just short of the 2 second delay; the 0.2 after it passes the
  // mark.
  run(1.8f);
  EXPECT_TRUE(body);
  EXPECT_EQ(destroyed, 0);
  run(0.2f);
  EXPECT_FALSE(body);
  EXPECT_EQ(destroyed, 1) << "destroy callbacks below the body run";
}

TEST_F(NpcDeath, EnemyCountReportOnTheDeathListCallsTheLevelControllerOnceOrSaysItIsMissing) {
  NpcDamage& lonely = make_npc({0.0f, 0.0f, 6.0f}, 50.0f);
  engine::Log::clear_capture();
  lonely.ReportEnemyKilled();
  EXPECT_TRUE(engine::Log::contains("Level Controller Reference Missing."));

  // A static local can be read by a lambda without captures, and it stays valid even if the hook
  // is called after this body returns.
  static engine::Handle<engine::Component> controller;
  auto& level = world.create_object("Level").add_component<combat_testing::LevelStub>();
  controller = &level;
  game_hooks().level_controller = [] { return controller.get(); };
  NpcDamage& npc = make_npc({3.0f, 0.0f, 6.0f}, 50.0f);
  npc.on_death.emplace_back(engine::Handle<engine::Component>(&npc), "ReportEnemyKilled");
  run(kFrame);
  EXPECT_EQ(npc.level_controller, engine::Handle<engine::Component>(&level))
      << "looked up on the first frame";
  // 80 against 50 hit points kills on the first call; the second meets a corpse and must not be
  // reported.
  hit(npc, 80.0f, false);
  hit(npc, 80.0f, false);
  EXPECT_EQ(level.enemies_killed, 1);
}

}  // namespace
}  // namespace hm::fps
