// The player's health, hunger and thirst, bullet time and the wave-survival display.

#include <cmath>
#include <limits>

#include "fps/player_fixture.h"
#include "platform/input/input.h"

namespace hm::fps::testing {
namespace {

// Drives the player's PlayerVitals through the arena that PlayerFixture builds, and reads the
// results back from the vitals, the look angles, the screen fade and the world clock. A test calls
// start_arena first, then acts by message, by direct call or by scripted input, and lets time pass
// before it checks. Meters and bullet time are measured in real seconds, because bullet time and
// pausing change the clock's scale. DamageTest runs one body over a table of damage amounts, and
// the other tests each follow one sequence.
struct DamageCase {
  const char* name;
  bool invulnerable;
  float damage;
  float hit_points_after;
};

class DamageTest : public PlayerFixture, public ::testing::WithParamInterface<DamageCase> {};

// The hit goes by message name, the way a sender that does not know PlayerVitals would deliver it.
// Each case starts from 100 points, so 30 damage leaves 70, while a refused amount must leave
// exactly 100.
TEST_P(DamageTest, DamageByMessageLowersHitPointsUnlessRefused) {
  const DamageCase& c = GetParam();
  start_arena();
  vitals().invulnerable = c.invulnerable;
  world.send_message(vitals().game_object(), "ApplyDamage", c.damage);
  EXPECT_FLOAT_EQ(vitals().hit_points, c.hit_points_after);
  EXPECT_FALSE(vitals().is_dead());
}

// A negative amount must not heal, and NaN or infinity must not reach the hit points, where NaN
// would make later comparisons fail.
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
  EXPECT_FLOAT_EQ(vitals().hit_points, 0.0f);
  const float yaw = look().yaw();
  input->move_pointer_by({300.0f, 0.0f});
  frame();
  EXPECT_FLOAT_EQ(look().yaw(), yaw);
}

TEST_F(PlayerFixture, DeathPutsTheWeaponsAwayAndFreesTheCursorUntilARevive) {
  start_arena();
  GameObject& weapons = *vitals().find_camera_rig()->weapon_root_object();
  vitals().apply_damage(100.0f);
  EXPECT_FALSE(weapons.active_self());
  EXPECT_FALSE(input::Input::cursor_locked());
  // A second passes while dead, so the revive has to undo a death that has been running for a
  // while.
  run_real_seconds(1.0f);

  world.send_message(vitals().game_object(), "Revive");
  EXPECT_FALSE(vitals().is_dead());
  EXPECT_FLOAT_EQ(vitals().hit_points, vitals().maximum_hit_points);
  EXPECT_TRUE(weapons.active_self());
  EXPECT_TRUE(input::Input::cursor_locked());
  run_real_seconds(1.6f);
  EXPECT_FLOAT_EQ(fade().opacity(), 0.0f) << "the dark fade clears";
  input->move_pointer_by({100.0f, 0.0f});
  frame();
  EXPECT_GT(look().yaw(), 5.0f) << "looking works again";
}

// Hunger gains a point each 0.5 s, so after 1.01 s it reaches its maximum of 2 without having hurt
// yet. The next second brings two more intervals at a full meter, each costing 5, which takes
// health from 100 to 90.
TEST_F(PlayerFixture, HungerAndThirstRiseEveryIntervalAndAFullMeterHurts) {
  start_arena();
  PlayerVitals& v = vitals();
  v.use_player_hunger = true;
  v.use_player_thirst = true;
  v.hunger_interval = 0.5f;
  v.thirst_interval = 1.0f;
  v.max_hunger_points = 2.0f;
  v.starvation_damage = 5.0f;
  run_real_seconds(1.01f);
  EXPECT_FLOAT_EQ(v.hunger_points, 2.0f);
  EXPECT_FLOAT_EQ(v.thirst_points, 1.0f);
  EXPECT_FLOAT_EQ(v.hit_points, 100.0f);
  run_real_seconds(1.0f);
  EXPECT_FLOAT_EQ(v.hit_points, 90.0f) << "two starving intervals";

  // Updates take a signed change and clamp the result: subtracting the maximum empties a meter,
  // and adding 50 stops at 2.
  v.update_hunger(-v.max_hunger_points);
  v.update_thirst(-v.max_thirst_points);
  EXPECT_FLOAT_EQ(v.hunger_points, 0.0f);
  EXPECT_FLOAT_EQ(v.thirst_points, 0.0f);
  v.update_hunger(50.0f);
  EXPECT_FLOAT_EQ(v.hunger_points, 2.0f) << "kept within the maximum";
}

// Without a cap, an interval of 1e-30 s would ask for an unworkable number of points per frame.
// The limit of 20 a second acts like a shortest interval of 0.05 s.
TEST_F(PlayerFixture, AVanishingMeterIntervalCountsAtMostTwentyPointsASecond) {
  start_arena();
  vitals().use_player_hunger = true;
  vitals().hunger_interval = 1e-30f;
  run_real_seconds(1.0f);
  EXPECT_LE(vitals().hunger_points, 20.0f);
  EXPECT_GE(vitals().hunger_points, 19.0f);
}

TEST_F(PlayerFixture, BulletTimeSlowsTimeForItsRealSecondsThenRestoresScaleAndStep) {
  start_arena();
  const float step = world.clock().fixed_step();
  vitals().start_bullet_time(0.5f);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), vitals().bullet_time_scale);
  // The fixed step shrinks with the scale, so physics takes as many steps per real second as
  // before.
  EXPECT_FLOAT_EQ(world.clock().fixed_step(), step * vitals().bullet_time_scale);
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
  // Two seconds of pause are four times the 0.5 s of bullet time, so a timer that ran on through
  // the pause would have ended.
  run_real_seconds(2.0f);
  EXPECT_TRUE(vitals().bullet_time_active()) << "paused time does not use it up";
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);
  vitals().paused = false;
  input->press(input::Key::escape);
  frame();
  // Leaving the pause must bring back the slowed scale, not 1.
  EXPECT_FLOAT_EQ(world.clock().time_scale(), vitals().bullet_time_scale);
  run_real_seconds(0.6f);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
}

TEST_F(PlayerFixture, BulletTimeLeavesAnEvenSlowerScaleAndEndsWhenThePlayerGoes) {
  start_arena();
  // 0.02 is already below the bullet time scale, so starting would speed the world up; the request
  // is ignored.
  world.clock().set_time_scale(0.02f);
  vitals().start_bullet_time(1.0f);
  EXPECT_FALSE(vitals().bullet_time_active());
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.02f);

  world.clock().set_time_scale(1.0f);
  vitals().start_bullet_time(5.0f);
  // Deactivating the player mid-effect must restore the scale, or the world would stay slow with
  // nobody left to end it.
  vitals().game_object().set_active(false);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
}

// Type 2 comes last, so the display it creates cannot be mistaken for one made under type 0 or 1.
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
