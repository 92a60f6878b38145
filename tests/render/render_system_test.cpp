#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/lightmap_settings.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/primitive_meshes.h"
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

  MeshRenderer& add_box(Vec3 position, std::shared_ptr<const Material> material = nullptr) {
    engine::GameObject& object = world_.create_object("Box");
    object.transform().set_position(position);
    auto& renderer = object.add_component<MeshRenderer>();
    renderer.mesh = engine::Asset<Mesh>("", box_);
    if (material) renderer.materials.emplace_back("", std::move(material));
    return renderer;
  }

  engine::World world_;
  Camera* camera_ = nullptr;
  std::shared_ptr<const Mesh> box_ = std::make_shared<Mesh>(make_box());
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
  EXPECT_EQ(frame_.opaque.size(), 2u);
}

TEST_F(RenderSystemTest, TransparentDrawsComeFarToNear) {
  auto glass = std::make_shared<Material>();
  glass->transparent = true;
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
  EXPECT_EQ(&LightmapSettings::for_current_scene(), &lightmaps);
  auto second = std::make_shared<Texture>();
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
  camera_->clear_mode = Camera::ClearMode::solid_color;
  camera_->clear_color = {1, 0, 0, 1};
  RenderSystem::gather(*camera_, frame_);
  EXPECT_EQ(frame_.clear_color, camera_->clear_color);
}

TEST_F(RenderSystemTest, RenderDrawsTheMainCamerasFrameAndNothingWithoutOne) {
  add_box({0, 0, 5});
  RenderSystem system(std::make_unique<NullRenderer>());
  system.render(world_);
  const auto& renderer = static_cast<const NullRenderer&>(system.renderer());
  EXPECT_EQ(renderer.last_mesh_draws(), 1u);
  camera_->set_enabled(false);
  system.render(world_);
  EXPECT_EQ(renderer.frames(), 2u);
  EXPECT_EQ(renderer.last_mesh_draws(), 0u);
}

}  // namespace
}  // namespace hm::render
