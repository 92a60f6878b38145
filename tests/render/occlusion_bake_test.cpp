// The occlusion bake: still surfaces get a lightmap that is darker where something stands close
// (the ground round a crate, the inner corner of two walls), the same on every run; renderers that
// move, already have a lightmap or appeared in an earlier bake are left alone.

#include "platform/render/occlusion_bake.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/render/lightmap_unwrap.h"
#include "platform/render/primitive_meshes.h"

namespace hm::render {
namespace {

using engine::Vec2;
using engine::Vec3;

// A 20 x 20 ground of two triangles facing up, with no second UV set (as a level's box shapes).
std::shared_ptr<const Mesh> ground_mesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
  mesh->normals.assign(4, Vec3::up());
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->recalculate_bounds();
  return mesh;
}

// A unit cube standing on the ground, with its own second UV set laid out as the kit's are.
std::shared_ptr<const Mesh> crate_mesh() {
  Mesh box = make_box();
  box.lightmap_uvs.clear();
  for (Vec3& p : box.positions) p.y += 0.5f;
  return std::make_shared<const Mesh>(with_lightmap_uvs(box));
}

class OcclusionBakeTest : public ::testing::Test {
 protected:
  MeshRenderer& place(const char* name, std::shared_ptr<const Mesh> mesh, Vec3 at) {
    engine::GameObject& object = world_.create_object(name);
    object.transform().set_position(at);
    auto& renderer = object.add_component<MeshRenderer>();
    renderer.mesh = engine::Asset<Mesh>(name, std::move(mesh));
    return renderer;
  }

  // The baked light of the ground's texel over world point (x, z).
  float ground_light_at(const MeshRenderer& ground, float x, float z) const {
    const Mesh& mesh = *ground.mesh.get();
    const LightmapSettings* sets = LightmapSettings::find();
    const Texture* map = sets != nullptr ? sets->color_map(ground.lightmap_index) : nullptr;
    if (map == nullptr) return -1.0f;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                 c = mesh.positions[mesh.indices[t + 2]];
      const float area = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
      const float wb = ((x - a.x) * (c.z - a.z) - (z - a.z) * (c.x - a.x)) / area;
      const float wc = ((b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x)) / area;
      if (wb < 0 || wc < 0 || wb + wc > 1) continue;
      const Vec2 uv = mesh.lightmap_uvs[mesh.indices[t]] * (1 - wb - wc) +
                      mesh.lightmap_uvs[mesh.indices[t + 1]] * wb +
                      mesh.lightmap_uvs[mesh.indices[t + 2]] * wc;
      const Vec2 at{uv.x * ground.lightmap_scale.x + ground.lightmap_offset.x,
                    uv.y * ground.lightmap_scale.y + ground.lightmap_offset.y};
      const int column = static_cast<int>(at.x * static_cast<float>(map->image.width));
      const int row = static_cast<int>((1.0f - at.y) * static_cast<float>(map->image.height));
      return map->image.rgba[static_cast<std::size_t>(row * map->image.width + column) * 4] / 255.0f;
    }
    return -1.0f;
  }

  engine::World world_;
};

TEST_F(OcclusionBakeTest, GroundDarkensRoundWhatStandsOnItAndOpenGroundStaysLit) {
  MeshRenderer& ground = place("ground", ground_mesh(), {});
  MeshRenderer& crate = place("crate", crate_mesh(), {0, 0, 0});
  OcclusionBake bake;
  bake.bake_new_renderers();
  bake.finish_bakes();

  ASSERT_GE(ground.lightmap_index, 0);
  EXPECT_GE(crate.lightmap_index, 0);
  ASSERT_FALSE(ground.mesh->lightmap_uvs.empty()) << "the ground was given a second UV set";
  const float open = ground_light_at(ground, 7.0f, 7.0f);
  const float beside = ground_light_at(ground, 0.75f, 0.0f);
  const float farther = ground_light_at(ground, 1.2f, 0.0f);
  EXPECT_GT(open, 0.97f);
  EXPECT_LT(beside, open - 0.15f) << "contact with the crate";
  EXPECT_LT(beside, farther);
  EXPECT_LT(farther, open);
}

TEST_F(OcclusionBakeTest, TheSamePlaceBakesTheSameLightmapEveryTime) {
  const auto bake_once = [] {
    engine::World world;
    engine::GameObject& ground = world.create_object("ground");
    ground.add_component<MeshRenderer>().mesh = engine::Asset<Mesh>("ground", ground_mesh());
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& crate = world.create_object("crate");
      crate.transform().set_position({static_cast<float>(i) * 1.5f, 0, 0});
      crate.add_component<MeshRenderer>().mesh = engine::Asset<Mesh>("crate", crate_mesh());
    }
    OcclusionBake bake;
    bake.bake_new_renderers();
    bake.finish_bakes();
    return LightmapSettings::find()->color_map(0)->image.rgba;
  };
  EXPECT_EQ(bake_once(), bake_once());
}

TEST_F(OcclusionBakeTest, OnlyNewStillLitRenderersWithoutALightmapAreBaked) {
  MeshRenderer& ground = place("ground", ground_mesh(), {});
  MeshRenderer& own = place("own", crate_mesh(), {4, 0, 0});
  own.lightmap_index = 7;  // a lightmap group's
  OcclusionBake bake;
  bake.bake_new_renderers();
  bake.finish_bakes();
  const int first = ground.lightmap_index;
  ASSERT_GE(first, 0);
  EXPECT_EQ(own.lightmap_index, 7);

  // A level that appears later gets its own bake; the earlier renderers keep theirs.
  MeshRenderer& later = place("later", crate_mesh(), {-4, 0, 0});
  bake.bake_new_renderers();
  bake.finish_bakes();
  EXPECT_EQ(ground.lightmap_index, first);
  EXPECT_GT(later.lightmap_index, first);
  EXPECT_EQ(LightmapSettings::find()->sets.size(), 2u);
  bake.bake_new_renderers();
  bake.finish_bakes();
  EXPECT_EQ(LightmapSettings::find()->sets.size(), 2u) << "nothing new, nothing baked";
}

TEST_F(OcclusionBakeTest, ABakeRunsBesideTheFrameAndSkipsWhatWentMeanwhile) {
  MeshRenderer& ground = place("ground", ground_mesh(), {});
  MeshRenderer& gone = place("gone", crate_mesh(), {3, 0, 0});
  OcclusionBake bake;
  bake.bake_new_renderers();
  EXPECT_TRUE(bake.baking());
  EXPECT_EQ(ground.lightmap_index, -1) << "drawn without occlusion until its bake is ready";
  world_.destroy_now(gone.game_object());
  MeshRenderer& later = place("later", crate_mesh(), {-3, 0, 0});
  bake.bake_new_renderers();  // while the first bake may still run: it waits for the next
  bake.finish_bakes();
  EXPECT_FALSE(bake.baking());
  EXPECT_GE(ground.lightmap_index, 0);
  EXPECT_GE(later.lightmap_index, 0);
}

// A component that turns its object, as a windmill's sails or a spinning pickup do.
class Spinner : public engine::Component {};

TEST_F(OcclusionBakeTest, WhatAComponentTurnsIsNeitherBakedNorDarkensOthers) {
  static const bool registered = [] {
    engine::Registry::instance().component<Spinner>("OcclusionTestSpinner").moves_its_object();
    return true;
  }();
  ASSERT_TRUE(registered);
  MeshRenderer& ground = place("ground", ground_mesh(), {});
  engine::GameObject& sails = world_.create_object("sails");
  sails.add_component<Spinner>();
  MeshRenderer& blade = place("blade", crate_mesh(), {0, 0, 0});
  blade.game_object().transform().set_parent(&sails);
  OcclusionBake bake;
  bake.bake_new_renderers();
  bake.finish_bakes();
  EXPECT_EQ(blade.lightmap_index, -1) << "a turning object keeps no baked light";
  ASSERT_GE(ground.lightmap_index, 0);
  EXPECT_GT(ground_light_at(ground, 0.75f, 0.0f), 0.97f) << "nor does it darken the ground";
}

TEST(LightmapUnwrap, ChartsOfABoxLieInsideTheSquareWithoutOverlapping) {
  Mesh box = make_box();
  box.lightmap_uvs.clear();
  const Mesh unwrapped = with_lightmap_uvs(box);
  std::string error;
  ASSERT_TRUE(unwrapped.validate(error)) << error;
  ASSERT_EQ(unwrapped.lightmap_uvs.size(), unwrapped.vertex_count());
  // Each face is a chart: the six charts' boxes must not overlap.
  std::vector<std::pair<Vec2, Vec2>> charts;
  for (std::size_t t = 0; t < unwrapped.indices.size(); t += 6) {
    Vec2 low{2, 2}, high{-1, -1};
    for (std::size_t i = t; i < t + 6; ++i) {
      const Vec2 uv = unwrapped.lightmap_uvs[unwrapped.indices[i]];
      EXPECT_GE(uv.x, 0.0f);
      EXPECT_LE(uv.y, 1.0f);
      low = {std::min(low.x, uv.x), std::min(low.y, uv.y)};
      high = {std::max(high.x, uv.x), std::max(high.y, uv.y)};
    }
    for (const auto& [other_low, other_high] : charts) {
      const bool apart =
          high.x <= other_low.x || other_high.x <= low.x || high.y <= other_low.y || other_high.y <= low.y;
      EXPECT_TRUE(apart);
    }
    charts.emplace_back(low, high);
  }
}

}  // namespace
}  // namespace hm::render
