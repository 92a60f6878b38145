/*
 * Checks emission, ageing, shapes, gravity and removal of particle effects by stepping a world at
 * 60 frames per second. The fixture's tests set an effect up through make_effect and then count
 * frames exactly: the first step emits a burst at age 0, so after n steps that burst is n - 1
 * frames old. The tests without the fixture build their own worlds to compare runs, to watch an
 * effect's object go away and to look at the world's random numbers.
 */
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace hm::particles {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // An effect that emits only what a test asks for.
  ParticleSystem& make_effect(int burst, float rate, float lifetime) {
    auto& object = world.create_object("Effect");
    // Inactive while the fields are set, so that the effect wakes with them and not with its
    // defaults.
    object.set_active(false);
    auto& effect = object.add_component<ParticleSystem>();
    effect.burst_count = burst;
    effect.rate_over_time = rate;
    effect.start_lifetime = lifetime;
    object.set_active(true);
    return effect;
  }
  void steps(int count) {
    for (int i = 0; i < count; ++i) world.step(kFrame);
  }

  engine::World world;
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAtTheStartOfEachCycle) {
  ParticleSystem& effect = make_effect(12, 0.0f, 10.0f);
  // Half a second is 30 frames: steps 1 to 30 belong to the first cycle and step 31 opens the
  // second, giving 12 + 12. The 10 s lifetime keeps the first burst alive meanwhile.
  effect.duration = 0.5f;
  EXPECT_TRUE(effect.is_playing());
  steps(1);
  EXPECT_EQ(effect.particle_count(), 12u);
  steps(29);
  EXPECT_EQ(effect.particle_count(), 12u);
  steps(1);  // the second cycle begins
  EXPECT_EQ(effect.particle_count(), 24u);
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondOfGameTimeAndFreezesWhenPaused) {
  ParticleSystem& effect = make_effect(0, 30.0f, 10.0f);
  steps(60);
  EXPECT_EQ(effect.particle_count(), 30u);
  // At time scale 0 the frames still pass but game time does not, so 60 more steps add nothing to
  // the 30 particles.
  world.clock().set_time_scale(0.0f);
  steps(60);
  EXPECT_EQ(effect.particle_count(), 30u);
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetime) {
  ParticleSystem& effect = make_effect(5, 0.0f, 0.5f);
  // Without this a new cycle's burst could refill the count that is expected to reach zero.
  effect.looping = false;
  steps(1);  // emitted at age 0
  steps(29);
  EXPECT_EQ(effect.particle_count(), 5u);
  for (const Particle& particle : effect.particles()) EXPECT_NEAR(particle.age, 29.0f / 60.0f, 1e-4f);
  // This step brings the age from 29/60 to 30/60, the whole lifetime of 0.5 s, and the particles
  // go.
  steps(1);
  EXPECT_EQ(effect.particle_count(), 0u);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButParticlesLiveOutClearRemovesThem) {
  ParticleSystem& effect = make_effect(3, 60.0f, 1.0f);
  steps(10);
  // The oldest particles are 9 frames old here, far from their 1 s lifetime, so the step after
  // stop() can lose none and the count must stay the same.
  const std::size_t live = effect.particle_count();
  EXPECT_GT(live, 3u);
  effect.stop();
  EXPECT_FALSE(effect.is_playing());
  steps(1);
  EXPECT_EQ(effect.particle_count(), live);
  // Being alive is not the same as playing: a stopped effect stays alive until its last particle
  // is gone.
  EXPECT_TRUE(effect.is_alive());
  effect.clear();
  EXPECT_EQ(effect.particle_count(), 0u);
  EXPECT_FALSE(effect.is_alive());
  effect.play();
  EXPECT_TRUE(effect.is_playing());
}

TEST_F(ParticleSystemTest, NonLoopingEffectStopsPlayingAtTheEndOfItsDuration) {
  ParticleSystem& effect = make_effect(0, 10.0f, 0.1f);
  effect.looping = false;
  effect.duration = 1.0f;
  // The 1 s duration ends on step 60, so 59 steps must leave it playing.
  steps(59);
  EXPECT_TRUE(effect.is_playing());
  steps(1);
  EXPECT_FALSE(effect.is_playing());
  EXPECT_LE(effect.particle_count(), 10u);
}

TEST_F(ParticleSystemTest, BufferNeverGrowsPastMaxParticles) {
  ParticleSystem& effect = make_effect(50, 1000.0f, 10.0f);
  effect.max_particles = 20;
  effect.play();
  // Taken after play() with the new limit in place; from here on the address must hold although
  // the burst of 50 and the rate both ask for more than 20.
  const Particle* storage = effect.particles().data();
  steps(30);
  EXPECT_EQ(effect.particle_count(), 20u);
  EXPECT_EQ(effect.particles().data(), storage);  // no reallocation while running
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticles) {
  ParticleSystem& effect = make_effect(200, 0.0f, 10.0f);
  effect.transform().set_position({0.0f, 5.0f, 0.0f});
  effect.start_speed = 2.0f;
  effect.shape_radius = 0.5f;
  effect.shape_angle = 30.0f;

  effect.shape = ParticleSystem::Shape::cone;
  effect.play();
  // After a single step the particles are at age 0, so their positions are still where the shape
  // put them around (0, 5, 0), not yet carried along by their speed.
  steps(1);
  for (const Particle& particle : effect.particles()) {
    EXPECT_NEAR((particle.position - engine::Vec3{0.0f, 5.0f, 0.0f}).length(), 0.0f, 0.5f + 1e-4f);
    EXPECT_NEAR(particle.velocity.length(), 2.0f, 1e-4f);
    EXPECT_GE(angle_between(particle.velocity, engine::Vec3::forward()), 0.0f);
    EXPECT_LE(angle_between(particle.velocity, engine::Vec3::forward()), 30.0f + 1e-3f);
  }

  // Removes the cone's particles, which would otherwise be measured against the sphere as well.
  effect.clear();
  effect.shape = ParticleSystem::Shape::sphere;
  effect.play();
  steps(1);
  for (const Particle& particle : effect.particles()) {
    EXPECT_LE((particle.position - engine::Vec3{0.0f, 5.0f, 0.0f}).length(), 0.5f + 1e-4f);
  }
}

TEST_F(ParticleSystemTest, GravityModifierPullsParticlesDown) {
  ParticleSystem& effect = make_effect(1, 0.0f, 10.0f);
  effect.start_speed = 0.0f;
  effect.gravity_modifier = 1.0f;
  steps(1);
  // The first step emitted the particle at rest; these 60 frames give it one second of gravity, so
  // its speed downwards equals kGravity.
  steps(60);
  ASSERT_EQ(effect.particle_count(), 1u);
  EXPECT_NEAR(effect.particles()[0].velocity.y, -ParticleSystem::kGravity, 1e-3f);
}

TEST(ParticleDeterminism, SameSeedSameParticles) {
  const auto run = [] {
    engine::World world;
    world.random().set_seed(42);
    auto& effect = world.create_object("Effect").add_component<ParticleSystem>();
    effect.shape = ParticleSystem::Shape::sphere;
    for (int i = 0; i < 30; ++i) world.step(kFrame);
    // Copied out because the particles belong to a world that ends with this call.
    std::vector<Particle> out(effect.particles().begin(), effect.particles().end());
    return out;
  };
  const auto first = run();
  const auto second = run();
  ASSERT_EQ(first.size(), second.size());
  // Two empty runs would agree as well and prove nothing.
  ASSERT_FALSE(first.empty());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position);
}

TEST(ParticleLifetime, AOneOffEffectRemovesItsObjectOnlyOnceItHasPlayedAndEnded) {
  engine::World world;
  // Callers keep a handle instead of the reference, since a handle gives null once the object is
  // destroyed.
  const auto one_off = [&](const char* name, bool plays) -> engine::GameObject& {
    engine::GameObject& object = world.create_object(name);
    object.set_active(false);
    auto& effect = object.add_component<ParticleSystem>();
    effect.play_on_awake = plays;
    effect.looping = false;
    effect.duration = 0.2f;
    effect.rate_over_time = 0.0f;
    effect.burst_count = 2;
    effect.start_lifetime = 0.5f;
    effect.destroy_when_done = true;
    object.set_active(true);
    return object;
  };
  const engine::ObjectHandle played = one_off("Smoke", true).handle();
  const engine::ObjectHandle waiting = one_off("Spare", false).handle();
  // 20 frames are about 0.33 s: past the 0.2 s duration, but short of the 0.5 s that the particles
  // live. The 30 frames further down take it to about 0.83 s, when both are over.
  for (int i = 0; i < 20; ++i) world.step(kFrame);
  EXPECT_NE(played.get(), nullptr) << "particles still alive";
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  EXPECT_EQ(played.get(), nullptr);
  EXPECT_NE(waiting.get(), nullptr) << "an effect that never played waits for its turn";
}

TEST(ParticleDeterminism, EffectsLeaveTheWorldsRandomNumbersToTheGame) {
  engine::World world;
  world.random().set_seed(42);
  auto& effect = world.create_object("Effect").add_component<ParticleSystem>();
  effect.shape = ParticleSystem::Shape::sphere;
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  ASSERT_GT(effect.particle_count(), 0u);
  engine::Random untouched(42);
  // The world's first draw after 30 frames equals the first draw of a fresh generator with the
  // same seed, so the effect took none from it.
  EXPECT_EQ(world.random().range(0, 1 << 30), untouched.range(0, 1 << 30));
}

}  // namespace
}  // namespace hm::particles
