// The player's health, hunger and thirst, bullet time and the wave-survival display.

#include <cmath>
#include <limits>

#include "fps/player_fixture.h"
#include "platform/input/input.h"

namespace hm::fps::testing {
namespace {

struct DamageCase {
  const char* name;
  bool invulnerable;
  float damage;
  float hit_points_after;
};

class DamageTest : public PlayerFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, DamageByMessageLowersHitPointsUnlessRefused) {
  const DamageCase& c = GetParam();
  start_arena();
  vitals().invulnerable = c.invulnerable;
  world.send_message(vitals().game_object(), "ApplyDamage", c.damage);
  EXPECT_FLOAT_EQ(vitals().hitPoints, c.hit_points_after);
  EXPECT_FALSE(vitals().is_dead());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTest,
    ::testing::Values(DamageCase{"Hurts", false, 30.0f, 70.0f},
                      DamageCase{"Invulnerable", true, 30.0f, 100.0f},
                      DamageCase{"Negative", false, -30.0f, 100.0f},
                      DamageCase{"NotANumber", false, std::numeric_limits<float>::quiet_NaN(), 100.0f},
                      DamageCase{"Infinite", false, std::numeric_limits<float>::infinity(), 100.0f}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

TEST_F(PlayerFixture, ADeadPlayerNeitherHealsNorMoves) {
  start_arena();
  vitals().apply_damage(100.0f);
  ASSERT_TRUE(vitals().is_dead());
  vitals().heal(50.0f);
  EXPECT_FLOAT_EQ(vitals().hitPoints, 0.0f);
  const float yaw = look().yaw();
  input->move_pointer_by({300.0f, 0.0f});
  frame();
  EXPECT_FLOAT_EQ(look().yaw(), yaw);
}

TEST_F(PlayerFixture, DeathPutsTheWeaponsAwayAndFreesTheCursorUntilARevive) {
  start_arena();
  GameObject& weapons = *vitals().camera_rig()->weapon_root();
  vitals().apply_damage(100.0f);
  EXPECT_FALSE(weapons.active_self());
  EXPECT_FALSE(input::Input::cursor_locked());
  run_real_seconds(1.0f);

  world.send_message(vitals().game_object(), "Revive");
  EXPECT_FALSE(vitals().is_dead());
  EXPECT_FLOAT_EQ(vitals().hitPoints, vitals().maximumHitPoints);
  EXPECT_TRUE(weapons.active_self());
  EXPECT_TRUE(input::Input::cursor_locked());
  run_real_seconds(1.6f);
  EXPECT_FLOAT_EQ(fade().opacity(), 0.0f) << "the dark fade clears";
  input->move_pointer_by({100.0f, 0.0f});
  frame();
  EXPECT_GT(look().yaw(), 5.0f) << "looking works again";
}

TEST_F(PlayerFixture, HungerAndThirstRiseEveryIntervalAndAFullMeterHurts) {
  start_arena();
  PlayerVitals& v = vitals();
  v.usePlayerHunger = true;
  v.usePlayerThirst = true;
  v.hungerInterval = 0.5f;
  v.thirstInterval = 1.0f;
  v.maxHungerPoints = 2.0f;
  v.starvationDamage = 5.0f;
  run_real_seconds(1.01f);
  EXPECT_FLOAT_EQ(v.hungerPoints, 2.0f);
  EXPECT_FLOAT_EQ(v.thirstPoints, 1.0f);
  EXPECT_FLOAT_EQ(v.hitPoints, 100.0f);
  run_real_seconds(1.0f);
  EXPECT_FLOAT_EQ(v.hitPoints, 90.0f) << "two starving intervals";

  v.update_hunger(-v.maxHungerPoints);
  v.update_thirst(-v.maxThirstPoints);
  EXPECT_FLOAT_EQ(v.hungerPoints, 0.0f);
  EXPECT_FLOAT_EQ(v.thirstPoints, 0.0f);
  v.update_hunger(50.0f);
  EXPECT_FLOAT_EQ(v.hungerPoints, 2.0f) << "kept within the maximum";
}

TEST_F(PlayerFixture, AVanishingMeterIntervalCountsAtMostTwentyPointsASecond) {
  start_arena();
  vitals().usePlayerHunger = true;
  vitals().hungerInterval = 1e-30f;
  run_real_seconds(1.0f);
  EXPECT_LE(vitals().hungerPoints, 20.0f);
  EXPECT_GE(vitals().hungerPoints, 19.0f);
}

TEST_F(PlayerFixture, BulletTimeSlowsTimeForItsRealSecondsThenRestoresScaleAndStep) {
  start_arena();
  const float step = world.clock().fixed_step();
  vitals().start_bullet_time(0.5f);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), vitals().bulletTimeScale);
  EXPECT_FLOAT_EQ(world.clock().fixed_step(), step * vitals().bulletTimeScale);
  run_real_seconds(0.45f);
  EXPECT_TRUE(vitals().bullet_time_active());
  run_real_seconds(0.1f);
  EXPECT_FALSE(vitals().bullet_time_active());
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
  EXPECT_FLOAT_EQ(world.clock().fixed_step(), step);
}

TEST_F(PlayerFixture, BulletTimeWaitsOutThePauseMenuAndLeavesThePauseAlone) {
  start_arena();
  vitals().start_bullet_time(0.5f);
  input->press(input::Key::escape);
  frame();
  input->release(input::Key::escape);
  vitals().paused = true;  // a pause panel on top of the menu
  run_real_seconds(2.0f);
  EXPECT_TRUE(vitals().bullet_time_active()) << "paused time does not use it up";
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);
  vitals().paused = false;
  input->press(input::Key::escape);
  frame();
  EXPECT_FLOAT_EQ(world.clock().time_scale(), vitals().bulletTimeScale);
  run_real_seconds(0.6f);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
}

TEST_F(PlayerFixture, BulletTimeLeavesAnEvenSlowerScaleAndEndsWhenThePlayerGoes) {
  start_arena();
  world.clock().set_time_scale(0.02f);
  vitals().start_bullet_time(1.0f);
  EXPECT_FALSE(vitals().bullet_time_active());
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.02f);

  world.clock().set_time_scale(1.0f);
  vitals().start_bullet_time(5.0f);
  vitals().game_object().set_active(false);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
}

TEST_F(PlayerFixture, WaveSurvivalDisplayShowsOnlyForGameTypeTwo) {
  for (const int game_type : {0, 1, 2}) {
    store.set_int("Game Type", game_type);
    with_wave_display = true;
    start_arena();
    EXPECT_EQ(world.find("WaveDisplay") != nullptr, game_type == 2) << "game type " << game_type;
  }
}

}  // namespace
}  // namespace hm::fps::testing
