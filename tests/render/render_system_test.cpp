/*
 * Checks what RenderSystem::gather collects from a scene for one camera: culled and sorted draws,
 * their batches, lightmaps, shadow casters, decals, sky and quality settings. The fixture puts a
 * main camera at the origin looking along +Z, and a helper adds boxes; a test then fills the frame
 * and inspects its lists. Two tests run the whole render call with a NullRenderer, which counts
 * what it is given. The quality level is process-wide, so the tests that change it reset it at
 * their end.
 */
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/app/quality.h"
#include "platform/app/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/decal_pool.h"
#include "platform/render/draw_batcher.h"
#include "platform/render/light.h"
#include "platform/render/lightmap_settings.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_settings.h"

namespace hm::render {
namespace {

using engine::Vec3;

class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::Screen::reset();
    engine::GameObject& eye = world_.create_object("Eye");
    eye.set_tag("MainCamera");
    camera_ = &eye.add_component<Camera>();
  }

  // Without a material the renderer's list stays empty, which the batching test relies on. The
  // boxes share one mesh, so a difference in mesh does not split their batches.
  MeshRenderer& add_box(Vec3 position, std::shared_ptr<const Material> material = nullptr) {
    engine::GameObject& object = world_.create_object("Box");
    object.transform().set_position(position);
    auto& renderer = object.add_component<MeshRenderer>();
    renderer.mesh = engine::Asset<Mesh>("", box_);
    if (material) renderer.materials.emplace_back("", std::move(material));
    return renderer;
  }

  engine::World world_;
  // Points into world_, which holds the camera's object.
  Camera* camera_ = nullptr;
  std::shared_ptr<const Mesh> box_ = std::make_shared<Mesh>(make_box());
  // Reused by successive gather calls, which must replace the previous contents and not add to
  // them.
  RenderFrame frame_;
};

TEST_F(RenderSystemTest, OnlyEnabledRenderersInsideTheViewAreDrawn) {
  add_box({0, 0, 5});                                  // ahead
  add_box({0, 0, -5});                                 // behind
  add_box({0, 0, 5000});                               // beyond the far plane
  add_box({50, 0, 5});                                 // far off to the side
  add_box({0, 0, 8}).set_enabled(false);               // disabled
  add_box({0, 1, 6}).game_object().set_active(false);  // inactive object
  add_box({0, 0, 0.2f});                               // crossing the near plane
  RenderSystem::gather(*camera_, frame_);
  // Left are the box ahead and the one at 0.2. The latter spans z from -0.3 to 0.7, so it must be
  // kept although part of it lies behind the eye.
  EXPECT_EQ(frame_.opaque.size(), 2u);
}

TEST_F(RenderSystemTest, TransparentDrawsComeFarToNear) {
  auto glass = std::make_shared<Material>();
  glass->transparent = true;
  // Blended surfaces have to be drawn back to front. Adding them at 4, 9 and 6 means that neither
  // the order of creation nor its reverse gives the expected 9, 6, 4.
  add_box({0, 0, 4}, glass);
  add_box({0, 0, 9}, glass);
  add_box({0, 0, 6}, glass);
  RenderSystem::gather(*camera_, frame_);
  ASSERT_EQ(frame_.transparent.size(), 3u);
  EXPECT_GT(frame_.transparent[0].view_distance, frame_.transparent[1].view_distance);
  EXPECT_GT(frame_.transparent[1].view_distance, frame_.transparent[2].view_distance);
}

TEST_F(RenderSystemTest, RendererSamplesTheLightmapSetItIndexes) {
  auto& renderer = add_box({0, 0, 5});
  LightmapSettings& lightmaps = LightmapSettings::for_current_scene();
  // Asking again must return the same object, or the sets filled in below would not be the ones
  // gather reads.
  EXPECT_EQ(&LightmapSettings::for_current_scene(), &lightmaps);
  auto second = std::make_shared<Texture>();
  // Two different textures, so that index 1 can be told from a fall back to the first set.
  lightmaps.sets = {LightmapSet{engine::Asset<Texture>("", std::make_shared<Texture>()), {}},
                    LightmapSet{engine::Asset<Texture>("", second), {}}};
  renderer.lightmap_index = 1;
  RenderSystem::gather(*camera_, frame_);
  ASSERT_EQ(frame_.opaque.size(), 1u);
  EXPECT_EQ(frame_.opaque[0].lightmap, second.get());
  renderer.lightmap_index = 2;  // past the end: no lightmap rather than a bad read
  RenderSystem::gather(*camera_, frame_);
  EXPECT_EQ(frame_.opaque[0].lightmap, nullptr);
}

TEST_F(RenderSystemTest, SkyboxCamerasClearToTheScenesSkyColour) {
  auto& settings = world_.create_object("Settings").add_component<RenderSettings>();
  settings.skybox_color = {0.1f, 0.2f, 0.3f, 1.0f};
  RenderSystem::gather(*camera_, frame_);
  EXPECT_EQ(frame_.clear_color, settings.skybox_color);
  // The sky colour is still in frame_ from the gather above, so this also shows that it is
  // replaced.
  camera_->clear_mode = Camera::ClearMode::solid_color;
  camera_->clear_color = {1, 0, 0, 1};
  RenderSystem::gather(*camera_, frame_);
  EXPECT_EQ(frame_.clear_color, camera_->clear_color);
}

TEST_F(RenderSystemTest, RenderDrawsTheMainCamerasFrameAndNothingWithoutOne) {
  add_box({0, 0, 5});
  RenderSystem system(std::make_unique<NullRenderer>());
  system.render(world_);
  // The cast holds because the system was given a NullRenderer. The reference stays good for the
  // second render, as the system keeps the same renderer.
  const auto& renderer = static_cast<const NullRenderer&>(system.renderer());
  EXPECT_EQ(renderer.last_mesh_draws(), 1u);
  camera_->set_enabled(false);
  system.render(world_);
  // Without a camera an empty frame is still submitted: the frame count goes up to 2 while the
  // draws fall to 0.
  EXPECT_EQ(renderer.frames(), 2u);
  EXPECT_EQ(renderer.last_mesh_draws(), 0u);
}

TEST_F(RenderSystemTest, SameMeshAndMaterialDrawsBecomeOneBatch) {
  auto brick = std::make_shared<Material>();
  for (int i = 0; i < 5; ++i) add_box({static_cast<float>(i) - 2.0f, 0, 6}, brick);
  add_box({0, 1, 6});                              // no material: a batch of its own
  add_box({0, 2, 6}, brick).cast_shadows = false;  // kept out of the shadow map: its own batch too
  RenderSystem::gather(*camera_, frame_);
  ASSERT_EQ(frame_.opaque.size(), 7u);
  // Five bricks form one batch, and the box without a material and the one that casts no shadow
  // make two more.
  ASSERT_EQ(frame_.opaque_batches.size(), 3u);
  std::uint32_t covered = 0;
  // A batch is a run of neighbouring draws, so sorting must have brought matching ones together.
  // Comparing each draw with the first of its run, and adding the runs up to 5 + 1 + 1 = 7, shows
  // that they are uniform and account for the whole list.
  for (const DrawBatch batch : frame_.opaque_batches) {
    for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
      EXPECT_TRUE(same_batch(frame_.opaque[batch.first], frame_.opaque[i]));
    }
    covered += batch.count;
  }
  EXPECT_EQ(covered, 7u);
}

TEST_F(RenderSystemTest, QualityLevelsSetShadowsViewDistanceAndScale) {
  struct Case {
    int level;
    bool shadows;
    float fog_distance;
    float render_scale;
  };
  // The shadow flag belongs to the sun, so the levels with shadows need a directional light in the
  // scene.
  engine::GameObject& sun = world_.create_object("Sun");
  sun.transform().set_rotation(engine::Quat::euler(50, 0, 0));
  sun.add_component<Light>().type = Light::Type::directional;
  for (const Case c :
       {Case{0, false, 60.0f, 0.5f}, Case{2, true, 140.0f, 1.0f}, Case{4, true, 320.0f, 1.0f}}) {
    ASSERT_TRUE(app::Quality::set_level(c.level));
    RenderSystem::gather(*camera_, frame_);
    EXPECT_EQ(frame_.sun.shadows, c.shadows) << c.level;
    EXPECT_EQ(frame_.quality.fog_distance, c.fog_distance) << c.level;
    EXPECT_EQ(frame_.quality.render_scale, c.render_scale) << c.level;
  }
  // Past the quality level's view distance nothing is drawn, though the camera's far clip is farther.
  add_box({0, 0, 200});
  // A distance of 200 is past level 2's 140 but within level 4's 320, so the same box disappears
  // and comes back.
  ASSERT_TRUE(app::Quality::set_level(2));
  RenderSystem::gather(*camera_, frame_);
  EXPECT_TRUE(frame_.opaque.empty());
  ASSERT_TRUE(app::Quality::set_level(4));
  RenderSystem::gather(*camera_, frame_);
  EXPECT_EQ(frame_.opaque.size(), 1u);
  app::Quality::reset();
}

TEST_F(RenderSystemTest, QualityRowsSpreadOverListsOfAnyLength) {
  // The place of a level in its list picks the settings, not its number alone: of two levels, 0
  // gets the low end without shadows and 1 the high end.
  EXPECT_EQ(RenderQuality::for_level(0, 2).shadow_map_size, 0);
  EXPECT_EQ(RenderQuality::for_level(1, 2).msaa_samples, 4);
  EXPECT_EQ(RenderQuality::for_level(7, 3).msaa_samples, 4);  // past the end reads the highest
  EXPECT_EQ(RenderQuality::for_level(0, 1).msaa_samples, 4);  // a single level is the best one
}

TEST_F(RenderSystemTest, CastersOutsideTheViewStillReachTheShadowMap) {
  engine::GameObject& sun = world_.create_object("Sun");
  sun.transform().set_rotation(engine::Quat::euler(50, 0, 0));
  sun.add_component<Light>().type = Light::Type::directional;
  ASSERT_TRUE(app::Quality::set_level(3));
  add_box({0, 0, -3});                       // just behind the eye, up-sun of the view
  add_box({0, 0, -3}).cast_shadows = false;  // casts nothing, so it is not needed
  add_box({0, 0, -900});                     // far outside the sun's box
  RenderSystem::gather(*camera_, frame_);
  // Casters are collected apart from the visible draws, because something the eye cannot see may
  // still throw a shadow into view. The view drops all three boxes, and only the first is kept as
  // a caster.
  EXPECT_TRUE(frame_.opaque.empty());
  EXPECT_EQ(frame_.shadow_casters.size(), 1u);
  EXPECT_EQ(frame_.shadow_batches.size(), 1u);
  app::Quality::reset();
}

TEST_F(RenderSystemTest, AnOverlayCameraDrawsItsLayerOverTheMainView) {
  constexpr int kWeaponLayer = 8;
  add_box({0, 0, 5});
  add_box({0, 0, 1}).game_object().set_layer(kWeaponLayer);
  // The masks are complements: 1 << 8 is the weapon layer alone and its inverse is all the other
  // layers, so each camera finds exactly one of the two boxes.
  camera_->culling_mask = ~(1 << kWeaponLayer);
  engine::GameObject& hand = world_.create_object("Weapon Camera");
  Camera& overlay = hand.add_component<Camera>();
  // Clearing only the depth keeps the world's colours on the screen but stops near walls from
  // hiding the weapon.
  overlay.clear_mode = Camera::ClearMode::depth_only;
  overlay.culling_mask = 1 << kWeaponLayer;

  RenderSystem::gather(*camera_, frame_);
  EXPECT_EQ(frame_.opaque.size(), 1u);
  EXPECT_TRUE(frame_.clear_color_buffer);
  EXPECT_TRUE(frame_.draw_sky);
  RenderSystem::gather(overlay, frame_);
  EXPECT_EQ(frame_.opaque.size(), 1u);
  EXPECT_FALSE(frame_.clear_color_buffer) << "the weapon is drawn over the world, not over black";
  EXPECT_FALSE(frame_.draw_sky);

  RenderSystem system(std::make_unique<NullRenderer>());
  system.render(world_);
  EXPECT_EQ(static_cast<const NullRenderer&>(system.renderer()).frames(), 2u) << "one draw per camera";
}

TEST_F(RenderSystemTest, BulletHolesComeFromAFixedPoolOldestFirstOut) {
  DecalPool& pool = world_.create_object("Holes").add_component<DecalPool>();
  pool.capacity = 3;
  // place is static and finds the scene's pool by itself, so the caller needs no reference to it.
  for (int i = 0; i < 5; ++i) DecalPool::place({static_cast<float>(i), 0, 6}, {0, 0, -1});
  // With a capacity of 3, hole i goes to slot i mod 3: hole 3 to slot 0 and hole 4 to slot 1,
  // while slot 2 still has hole 2.
  ASSERT_EQ(pool.decals().size(), 3u);
  // The fourth and fifth holes took the places of the first and second.
  EXPECT_NEAR(pool.decals()[0].position.x, 3.0f, 1e-4f);
  EXPECT_NEAR(pool.decals()[1].position.x, 4.0f, 1e-4f);
  EXPECT_NEAR(pool.decals()[2].position.x, 2.0f, 1e-4f);
  DecalPool::place({0, 0, 6}, {0, 0, 0});  // no surface direction: no hole
  // A NaN position would spread into whatever is computed from it, so such a hole is dropped as
  // well.
  DecalPool::place({NAN, 0, 6}, {0, 0, -1});
  EXPECT_NEAR(pool.decals()[0].position.x, 3.0f, 1e-4f);
  RenderSystem::gather(*camera_, frame_);
  EXPECT_EQ(frame_.decals.size(), 3u);
}

}  // namespace
}  // namespace hm::render
