// The self-aiming machine gun: the last enemy in range in the engine's order is chosen, range 30 is
// inclusive, a shot a second after aiming kills the chosen target outright and pushes what the ray
// hit, its hits spark and bleed as the player's do, and nothing fires while time stands still. The
// aiming aid turns to the enemies in its range.

#include <gtest/gtest.h>

#include "combat/Shoot.h"
#include "combat/ShootController.h"
#include "combat/npc_fixture.h"
#include "platform/animation/animator.h"
#include "platform/fps/npc_damage.h"
#include "support/impact_counter.h"

namespace hm::game {
namespace {

using engine::GameObject;
using engine::Vec3;

class MachineGun : public testing::NpcWorld {
 protected:
  MachineGun() {
    world.begin_batch();
    GameObject& object = world.create_object("Gun");
    gun = &object.add_component<ShootController>();
    GameObject& muzzle = world.create_object("Muzzle", &object);
    gun->bulletSpwanPoint = muzzle.handle();
    world.end_batch();
  }

  // An enemy as the gun expects one: tagged, with a 1-unit box on a body gravity leaves alone, and an
  // animator that knows "Die".
  GameObject& enemy(const char* name, Vec3 at) {
    world.begin_batch();
    GameObject& object = world.create_object(name);
    object.set_tag("Enemy");
    object.transform().set_position(at);
    object.add_component<physics::Rigidbody>().use_gravity = false;
    object.add_component<physics::BoxCollider>();
    object.add_component<animation::Animator>().parameters = {{"Die", animation::ParameterKind::trigger, 0}};
    world.end_batch();
    return object;
  }

  ShootController* gun = nullptr;
};

TEST_F(MachineGun, TheLastEnemyInRangeInTheEnginesOrderIsChosenAndKilledASecondLater) {
  const engine::ObjectHandle near = enemy("Near", {0.0f, 0.0f, 10.0f}).handle();
  const engine::ObjectHandle far = enemy("Far", {20.0f, 0.0f, 0.0f}).handle();
  run(0.1f);
  EXPECT_EQ(gun->currentTarget, far) << "later in the list wins over nearer";
  EXPECT_TRUE(gun->isTargeted);
  EXPECT_GT(dot(gun->transform().forward(), Vec3{1.0f, 0.0f, 0.0f}), 0.999f) << "it turns to its target";
  run(0.8f);
  EXPECT_TRUE(far) << "the first shot comes a second after aiming";
  EXPECT_TRUE(near);
  run(0.2f);
  EXPECT_FALSE(far);
  run(0.2f);
  EXPECT_FALSE(near) << "shots scheduled while aiming at the first fire at the one the gun turned to";
}

TEST_F(MachineGun, RangeThirtyIsInsideAndJustBeyondIsNot) {
  struct Case {
    float distance;
    bool killed;
  };
  for (const Case c : {Case{30.0f, true}, Case{30.01f, false}}) {
    SCOPED_TRACE(c.distance);
    const engine::ObjectHandle target = enemy("Target", {0.0f, 0.0f, c.distance}).handle();
    run(1.5f);
    EXPECT_EQ(!target, c.killed);
    if (GameObject* left = target.get()) world.destroy_now(*left);
  }
}

TEST_F(MachineGun, TheRayPushesWhatItHitsButTheChosenTargetIsTheOneRemoved) {
  const engine::ObjectHandle blocker = enemy("Blocker", {0.0f, 0.0f, 10.0f}).handle();
  const engine::ObjectHandle chosen = enemy("Chosen", {0.0f, 0.0f, 20.0f}).handle();
  for (int frames = 0; chosen && frames < 120; ++frames) frame();
  EXPECT_FALSE(chosen);
  ASSERT_TRUE(blocker) << "the ray's object is not removed";
  gun->set_enabled(false);  // no new aim, so the shots still due fire at nothing
  frame();
  frame();
  EXPECT_TRUE(blocker.get()->get_component<animation::Animator>()->is_trigger_set("Die"));
  EXPECT_LT(blocker.get()->get_component<physics::Rigidbody>()->velocity().z, 0.0f)
      << "pushed toward world backward";
}

TEST_F(MachineGun, ItsShotsSparkOnWallsAndBleedOnBodiesAsThePlayersDo) {
  const testing_support::ImpactCounter impacts(world);
  GameObject& wall = world.create_object("Wall");
  wall.transform().set_position({0.0f, 0.0f, 5.0f});
  wall.add_component<physics::BoxCollider>();
  GameObject& hound = enemy("Hound", {0.0f, 0.0f, 10.0f});
  hound.add_component<fps::NpcDamage>();
  const engine::ObjectHandle target = hound.handle();
  run(1.2f);
  EXPECT_GE(impacts.sparks(), 1u);
  EXPECT_EQ(impacts.blood(), 0u);
  EXPECT_TRUE(target) << "the wall took the shots";
  world.destroy(wall);
  run(1.2f);
  EXPECT_GE(impacts.blood(), 1u);
}

TEST_F(MachineGun, NothingFiresWhileTimeStandsStill) {
  const engine::ObjectHandle target = enemy("Target", {0.0f, 0.0f, 10.0f}).handle();
  run(0.5f);  // aimed, shots scheduled
  world.clock().set_time_scale(0.0f);
  run(3.0f);
  EXPECT_TRUE(target);
  world.clock().set_time_scale(1.0f);
  run(0.6f);
  EXPECT_FALSE(target) << "the scheduled shots wait for game time";
}

TEST_F(MachineGun, TheAimingAidTurnsToTheLastEnemyInItsRangeAndShowsItsBullet) {
  world.begin_batch();
  GameObject& object = world.create_object("Aid");
  auto& aid = object.add_component<Shoot>();
  aid.rang = 15.0f;
  GameObject& bullet = world.create_object("Bullet");
  bullet.set_active(false);
  aid.bullet = bullet.handle();
  world.end_batch();
  enemy("Near", {0.0f, 0.0f, 10.0f});
  const engine::ObjectHandle beside = enemy("Beside", {-12.0f, 0.0f, 0.0f}).handle();
  enemy("Far", {40.0f, 0.0f, 0.0f});
  frame();
  ASSERT_EQ(aid.targets.size(), 3u);
  EXPECT_EQ(aid.count, 3) << "the scan ends at the list's end";
  EXPECT_FALSE(bullet.active_self()) << "scanning alone shows nothing";

  aid.ShootEnemy();
  EXPECT_EQ(aid.currentTarget, beside);
  EXPECT_FLOAT_EQ(aid.distaceFromEnemy, 40.0f) << "the last distance measured";
  EXPECT_TRUE(bullet.active_self());
  EXPECT_GT(dot(object.transform().forward(), Vec3{-1.0f, 0.0f, 0.0f}), 0.999f);
}

}  // namespace
}  // namespace hm::game
