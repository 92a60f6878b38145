// Lightmaps baked ahead of time: a place baked and stored gives its renderers the same patches when
// it shows again, at once and without a bake; a renderer that moved, whose mesh changed or whose
// picture is damaged is left to the bake that runs while the game does; the fingerprint tells what
// changed since a unit was stored.

#include "platform/render/stored_lightmaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/asset_cache.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/render/lightmap_unwrap.h"
#include "platform/render/primitive_meshes.h"

namespace hm::render {
namespace {

using engine::Vec3;

// Clearing the second UV set that make_box may fill leaves the layout to whoever lights the mesh,
// so the ground tests the path where the store has to lay out the UVs itself.
std::shared_ptr<const Mesh> ground_mesh() {  // no second UV set, as a level's box shapes
  Mesh ground = make_box({20, 1, 20});
  ground.lightmap_uvs.clear();
  return std::make_shared<const Mesh>(std::move(ground));
}

// Drops any lightmap UVs the box came with and lays out new ones, so unlike the ground the crate
// enters the bake with its second UV set in place.
std::shared_ptr<const Mesh> crate_mesh() {
  Mesh box = make_box();
  box.lightmap_uvs.clear();
  return std::make_shared<const Mesh>(with_lightmap_uvs(box));
}

// Gives each test an empty folder as the asset root and one scene that can be built again and
// again. A test stores the place from one world, builds a second world and checks what the second
// takes from the files.
class StoredLightmapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder a test: CTest runs them side by side.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              (std::string("hollowmarch_stored_lightmaps_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut off before TearDown leaves its units behind; without this they would be
    // found as stored lightmaps.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "lightmaps");
    // The asset cache is one for the whole process, so its root is kept here and put back in
    // TearDown for the tests that follow.
    saved_root_ = engine::AssetCache::instance().root();
    engine::AssetCache::instance().set_root(folder_);
    engine::Log::clear_capture();
  }
  void TearDown() override {
    engine::AssetCache::instance().set_root(saved_root_);
    std::filesystem::remove_all(folder_);
  }

  // The little place: a ground with two crates on it, as a scene named "Yard" shows it.
  std::vector<MeshRenderer*> build(engine::World& world, const Vec3 second_crate = {2, 1, 0}) {
    // Has to equal the key that store_the_yard writes into the index, since the stored units are
    // looked up by scene name.
    world.set_active_scene_name("Yard");
    // Filled in the order ground, first crate, second crate. The tests compare by position with
    // the baked patches, and the pointers last only as long as the world does.
    std::vector<MeshRenderer*> renderers;
    const auto add = [&](const char* mesh_file, std::shared_ptr<const Mesh> mesh, Vec3 at) {
      engine::GameObject& object = world.create_object(mesh_file);
      object.transform().set_position(at);
      MeshRenderer& renderer = object.add_component<MeshRenderer>();
      renderer.mesh = engine::Asset<Mesh>(mesh_file, std::move(mesh));
      renderers.push_back(&renderer);
    };
    // The two crates share one mesh and one file name, so only their placement tells them apart
    // when a stored patch is looked for.
    add("shapes/ground.obj", ground_, {0, 0, 0});
    add("meshes/crate.json", crate_, {0, 1, 0});
    add("meshes/crate.json", crate_, second_crate);
    return renderers;
  }

  static std::vector<BakeSurface> surfaces(const std::vector<MeshRenderer*>& renderers) {
    std::vector<BakeSurface> out;
    for (const MeshRenderer* r : renderers) out.push_back(BakeSurface::of(*r));
    return out;
  }

  // Bakes the place as the bake command does and stores it as the yard's one unit.
  BakeResult store_the_yard() {
    // This world ends with the function. A later test builds its own, so a match there has to come
    // from the files and not from renderers that are still alive.
    engine::World world;
    const std::vector<BakeSurface> place = surfaces(build(world));
    // The same surfaces are passed as receivers and as occluders: the crates darken the ground and
    // the ground darkens the crates.
    BakeResult baked = OcclusionBake::compute(place, place);
    const StoredLightmaps::Unit unit =
        StoredLightmaps::unit_of("yard", StoredLightmaps::fingerprint(place, place, {}), place, baked);
    std::string error;
    EXPECT_TRUE(StoredLightmaps::write(unit, baked, folder_, error)) << error;
    // "Yard" is the scene and "yard" the unit it uses, whose first picture is
    // lightmaps/yard_0.png. The unnamed stream closes at the end of the statement, so the index is
    // on disk before anything reads it.
    std::ofstream(StoredLightmaps::index_file(folder_)) << R"({"Yard": ["yard"]})";
    return baked;
  }

  std::filesystem::path folder_, saved_root_;
  // Held by the fixture so that each build uses the same meshes; a test that wants another crate
  // replaces crate_ before it builds.
  std::shared_ptr<const Mesh> ground_ = ground_mesh(), crate_ = crate_mesh();
};

TEST_F(StoredLightmapsTest, AStoredPlaceTakesItsPatchesAtOnceWithoutABake) {
  const BakeResult baked = store_the_yard();
  // All three patches share one atlas, which is why the lightmap index below is 0 for each
  // renderer.
  ASSERT_EQ(baked.atlases.size(), 1u);

  engine::World world;
  const std::vector<MeshRenderer*> renderers = build(world);
  StoredLightmaps stored;
  OcclusionBake bake;
  // The store is attached before the new renderers are looked at, so that they are offered their
  // stored patches first. It is declared before the bake and therefore outlives it.
  bake.use_stored(&stored);
  bake.bake_new_renderers();
  EXPECT_FALSE(bake.baking()) << "everything was stored: nothing to bake";
  for (std::size_t r = 0; r < renderers.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(renderers[r]->lightmap_index, 0);
    EXPECT_EQ(renderers[r]->lightmap_scale, baked.patches[r].scale);
    EXPECT_EQ(renderers[r]->lightmap_offset, baked.patches[r].offset);
    EXPECT_EQ(renderers[r]->mesh->lightmap_uvs, baked.patches[r].mesh->lightmap_uvs)
        << "a mesh without a second UV set is laid out as the bake laid it out";
  }
  const Texture* picture = LightmapSettings::find()->color_map(0);
  ASSERT_NE(picture, nullptr);
  // Compared by content, because the picture came from the stored file and is another object than
  // the atlas in the bake result.
  EXPECT_EQ(StoredLightmaps::grey_hash(picture->image), StoredLightmaps::grey_hash(baked.atlases[0]->image));
  // With a repeating wrap, filtering at the border would mix in texels from the opposite edge of
  // the atlas.
  EXPECT_EQ(picture->wrap, TextureWrap::clamp);
}

TEST_F(StoredLightmapsTest, WhatTheStoreDoesNotKnowAsItIsIsBakedWhileTheGameRuns) {
  store_the_yard();
  struct Case {
    const char* what;
    Vec3 second_crate;
    bool damage_picture;
    std::size_t left;  // renderers left to the running bake
  };
  // The damaged picture stays on disk for the rest of the loop, so that case has to come last. The
  // moved crate loses only its own patch, which leaves 1; the picture serves all three renderers,
  // so damaging it leaves 3.
  const Case cases[] = {
      {"a crate moved 5 cm", {2.05f, 1, 0}, false, 1},
      {"the picture was damaged", {2, 1, 0}, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.damage_picture) std::ofstream(folder_ / "lightmaps" / "yard_0.png") << "not a picture";
    engine::Log::clear_capture();
    engine::World world;
    std::vector<MeshRenderer*> renderers = build(world, c.second_crate);
    StoredLightmaps stored;
    // Takes the renderers it could serve out of the list; what remains is for the running bake.
    stored.apply(renderers, "Yard");
    EXPECT_EQ(renderers.size(), c.left);
    for (const MeshRenderer* r : renderers) EXPECT_EQ(r->lightmap_index, -1);
    std::size_t errors = 0;
    for (const engine::LogLine& line : engine::Log::captured())
      errors += line.level == engine::LogLevel::error;
    // A moved crate is ordinary and logs nothing, while a damaged picture logs one error for the
    // file, not one for each of its three renderers.
    EXPECT_EQ(errors, c.damage_picture ? 1u : 0u);
  }
}

TEST_F(StoredLightmapsTest, AnotherMeshUnderTheSameFileNameIsNotTakenForTheStoredOne) {
  store_the_yard();
  // The path and the placements stay as stored and only the box's size differs, so a match by file
  // name alone would wrongly give both crates their old patches.
  crate_ = std::make_shared<const Mesh>(with_lightmap_uvs(make_box({1, 2, 1})));
  engine::World world;
  std::vector<MeshRenderer*> renderers = build(world);
  StoredLightmaps().apply(renderers, "Yard");
  ASSERT_EQ(renderers.size(), 2u) << "both crates";
  EXPECT_EQ(renderers[0]->mesh.path(), "meshes/crate.json");
}

TEST_F(StoredLightmapsTest, TheFingerprintChangesWithWhatTheBakeSeesAndOnlyWithThat) {
  engine::World world;
  const std::vector<BakeSurface> place = surfaces(build(world));
  const std::string stored = StoredLightmaps::fingerprint(place, place, {});
  // Edits fresh copies of the receivers, occluders and settings and tells whether the fingerprint
  // moved, so no edit carries over into the next check.
  const auto changed = [&](auto edit) {
    std::vector<BakeSurface> receivers = place, occluders = place;
    OcclusionBakeSettings settings;
    edit(receivers, occluders, settings);
    return StoredLightmaps::fingerprint(receivers, occluders, settings) != stored;
  };
  using Surfaces = std::vector<BakeSurface>;
  EXPECT_FALSE(changed([](Surfaces&, Surfaces&, OcclusionBakeSettings&) {}));
  // A nudge of 1e-6 has to be ignored while the 0.01 below, ten thousand times larger, has to
  // count: rounding noise in a placement must not throw away a stored bake.
  EXPECT_FALSE(changed([](Surfaces&, Surfaces& o, OcclusionBakeSettings&) { o[1].placement.m[12] += 1e-6f; }))
      << "the last bits of a placement";
  EXPECT_TRUE(changed([](Surfaces&, Surfaces& o, OcclusionBakeSettings&) { o[1].placement.m[12] += 0.01f; }))
      << "an occluder moved";
  EXPECT_TRUE(changed([](Surfaces&, Surfaces& o, OcclusionBakeSettings&) { o.pop_back(); })) << "one went";
  // Puts the crate's mesh on the ground under the ground's own path, so the fingerprint has to
  // depend on the mesh's content. Only the receivers are edited here, the occluders above.
  EXPECT_TRUE(changed([&](Surfaces& r, Surfaces&, OcclusionBakeSettings&) {
    r[0].mesh = engine::Asset<Mesh>(r[0].mesh.path(), crate_);
  })) << "a mesh changed under the same file name";
  EXPECT_TRUE(changed([](Surfaces&, Surfaces&, OcclusionBakeSettings& s) { s.rays = 32; })) << "the settings";
}

}  // namespace
}  // namespace hm::render
