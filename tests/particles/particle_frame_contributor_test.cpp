/*
 * Checks how live particles become billboards for a camera. The fixture emits one motionless
 * particle, drawn_at steps the world until it has a wanted age and lets ParticleFrameContributor
 * fill frame_, and the tests read size, colour and rotation from the result.
 */
#include "platform/particles/particle_frame_contributor.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"

namespace hm::particles {
namespace {

class ParticleDrawingTest : public ::testing::Test {
 protected:
  ParticleDrawingTest() {
    engine::GameObject& eye = world_.create_object("Eye");
    camera_ = &eye.add_component<render::Camera>();
    engine::GameObject& object = world_.create_object("Effect");
    effect_ = &object.add_component<ParticleSystem>();
    effect_->rate_over_time = 0.0f;
    effect_->burst_count = 1;
    effect_->start_speed = 0.0f;
    effect_->start_lifetime = 1.0f;
    effect_->start_size = 2.0f;
    effect_->start_color = {1, 0.5f, 0, 1};
    effect_->play();
    world_.step(kFrame);  // the burst
  }

  // The one particle as drawn after it has lived `seconds` (the first frame's age included).
  render::Billboard drawn_at(const float seconds) {
    // Half a frame of slack absorbs rounding in the summed age: for 0.5 s the loop goes on at
    // 29/60 and stops at 30/60. It also ends once the particle count is no longer one.
    while (effect_->particle_count() == 1 && effect_->particles()[0].age + kFrame / 2 < seconds)
      world_.step(kFrame);
    frame_.clear();
    ParticleFrameContributor().contribute(world_, *camera_, frame_);
    return frame_.billboards.empty() ? render::Billboard{} : frame_.billboards[0];
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  engine::World world_;
  render::Camera* camera_ = nullptr;
  ParticleSystem* effect_ = nullptr;
  render::RenderFrame frame_;
};

TEST_F(ParticleDrawingTest, ParticlesGrowAndFadeOverTheirLife) {
  effect_->end_size_scale = 3.0f;
  const render::Billboard half = drawn_at(0.5f);
  EXPECT_NEAR(half.size.x, 4.0f, 0.1f);  // halfway from 2 to 6
  // The tolerance covers one frame of age, which changes the fade by about 0.017.
  EXPECT_NEAR(half.color.a, 0.5f, 0.03f);
  EXPECT_EQ(half.color.r, 1.0f);
  effect_->fade_out = false;
  // The particle is already 0.5 s old, so this call takes no step and just draws it again without
  // fading.
  EXPECT_EQ(drawn_at(0.5f).color.a, 1.0f);
}

TEST_F(ParticleDrawingTest, OnlyCamerasThatShowTheEffectsLayerDrawIt) {
  effect_->game_object().set_layer(8);
  // Every layer except 8, the effect's own; the second mask below is the reverse.
  camera_->culling_mask = ~(1 << 8);
  drawn_at(0.1f);
  EXPECT_TRUE(frame_.billboards.empty());
  camera_->culling_mask = 1 << 8;
  drawn_at(0.1f);
  EXPECT_EQ(frame_.billboards.size(), 1u);
}

TEST_F(ParticleDrawingTest, AStretchedParticleLiesAlongItsMotionOnScreen) {
  // Drops the fixture's still particle, so the one counted later is the fast one.
  effect_->clear();
  effect_->start_speed = 10.0f;
  effect_->shape = ParticleSystem::Shape::cone;
  // No angle and no radius make the direction exactly the object's forward.
  effect_->shape_angle = 0.0f;
  effect_->shape_radius = 0.0f;
  effect_->stretch = 0.1f;
  // Flying up the screen: the object's forward turned to +Y.
  effect_->game_object().transform().set_rotation(engine::Quat::euler(-90, 0, 0));
  effect_->play();
  world_.step(kFrame);
  ASSERT_EQ(effect_->particle_count(), 1u);
  frame_.clear();
  // Set after clear() and before contribute(), which needs the screen's axes to turn the motion
  // into a rotation.
  frame_.eye_right = {1, 0, 0};
  frame_.eye_up = {0, 1, 0};
  ParticleFrameContributor().contribute(world_, *camera_, frame_);
  ASSERT_EQ(frame_.billboards.size(), 1u);
  EXPECT_NEAR(frame_.billboards[0].size.y, 2.0f + 10.0f * 0.1f, 1e-3f);
  EXPECT_NEAR(frame_.billboards[0].rotation_degrees, 0.0f, 1e-3f) << "already upright";
}

}  // namespace
}  // namespace hm::particles
