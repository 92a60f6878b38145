// Baked-lighting groups: each appends its lightmaps after the scene's list as it finds it and points
// its recorded renderers into the appended part; bad records leave renderers unlit, not mislit.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "environment/LightMapScript.h"
#include "environment/LightMapScript1.h"
#include "environment/LightMapScript12.h"
#include "environment/environment_types.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/world.h"
#include "platform/render/lightmap_settings.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_types.h"

namespace hm::game {
namespace {

using engine::Asset;
using engine::GameObject;
using render::LightmapSettings;
using render::MeshRenderer;
using render::Texture;

// Checks how groups share one list of lightmap sets, the scene's LightmapSettings. A test usually
// sizes that list, creates renderers, then clones a template holding a group; the clone's creation
// appends its maps and writes index, scale and offset into the recorded renderers. The work
// happens during the clone call, so no frame is stepped. Order matters: a group's offset is the
// length of the list at the moment it is created, so the list must be sized before cloning.
class LightmapGroups : public ::testing::Test {
 protected:
  LightmapGroups() {
    render::register_render_types(engine::Registry::instance());
    register_environment_types(engine::Registry::instance());
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
  }

  static std::vector<Asset<Texture>> maps(int count) {
    std::vector<Asset<Texture>> out;
    out.reserve(static_cast<std::size_t>(count));
    // The path carries the map's position in the group, which lets a test tell which map ended up
    // in which set.
    for (int i = 0; i < count; ++i)
      out.emplace_back("maps/" + std::to_string(i) + ".png", std::make_shared<Texture>());
    return out;
  }

  void scene_starts_with(int count) {
    LightmapSettings::for_current_scene().sets.resize(static_cast<std::size_t>(count));
  }

  MeshRenderer& renderer(const std::string& name, GameObject* parent = nullptr) {
    return world.create_object(name, parent).add_component<MeshRenderer>();
  }

  // A group on a template, cloned as a level is, so that its creation sees its scene-data fields.
  template <class Group>
  GameObject* clone_group(const std::vector<RendererInfo>& records, int lightmaps) {
    GameObject& source = world.create_template("Group");
    auto& group = source.add_component<Group>();
    group.J_renderer = records;
    group.J_Lightmap = maps(lightmaps);
    // Only the clone may add sets. If the template's own group did so too, totals such as 2 + 3 =
    // 5 in the first test would come out higher.
    return world.clone(source);
  }

  // Dereferences the result of find() directly, so the settings must exist by now; the callers
  // ensure this by calling scene_starts_with() first.
  static std::size_t set_count() { return LightmapSettings::find()->sets.size(); }

  engine::World world;
};

TEST_F(LightmapGroups, AGroupAppendsItsMapsAndOffsetsItsRecordsByTheSetsItFound) {
  scene_starts_with(2);
  MeshRenderer& wall = renderer("Wall");
  // A record holds the renderer, the index within the group, then scale x, y and offset x, y.
  // Index 1 plus the 2 sets already there gives 3.
  clone_group<LightMapScript>({{&wall, 1, {0.5f, 0.25f, 0.1f, 0.2f}}}, 3);

  ASSERT_EQ(set_count(), 5u);
  EXPECT_EQ(wall.lightmap_index, 3);
  EXPECT_EQ(wall.lightmap_scale, (engine::Vec2{0.5f, 0.25f}));
  EXPECT_EQ(wall.lightmap_offset, (engine::Vec2{0.1f, 0.2f}));
  const LightmapSettings& settings = *LightmapSettings::find();
  // Set 3 is the group's second map, since its maps begin at set 2: 3 - 2 = 1, hence "maps/1.png".
  EXPECT_EQ(settings.sets[3].color.path(), "maps/1.png");
  EXPECT_FALSE(settings.sets[3].direction) << "no direction map";
}

TEST_F(LightmapGroups, TwoGroupsStackInCreationOrder) {
  scene_starts_with(1);
  MeshRenderer& first = renderer("First");
  MeshRenderer& second = renderer("Second");
  // Two different group types work on the same list. This one finds 1 set, so record 0 becomes 0 +
  // 1 = 1 and the list grows to 3; the next turns record 2 into 2 + 3 = 5 and brings the total to
  // 6.
  clone_group<LightMapScript12>({{&first, 0, {}}}, 2);
  clone_group<LightMapScript>({{&second, 2, {}}}, 3);

  EXPECT_EQ(set_count(), 6u);
  EXPECT_EQ(first.lightmap_index, 1) << "offset by the 1 set it found";
  EXPECT_EQ(second.lightmap_index, 5) << "offset by the 3 sets it found";
}

TEST_F(LightmapGroups, WithoutRecordsOrWithoutMapsNothingChanges) {
  scene_starts_with(2);
  MeshRenderer& wall = renderer("Wall");
  // A value other than the default -1, so the last check can tell an untouched renderer from one
  // that was reset to unlit.
  wall.lightmap_index = 0;
  clone_group<LightMapScript>({}, 3);
  EXPECT_EQ(set_count(), 2u) << "no records: the maps are not appended";

  // Applying the offset regardless would turn record 0 into 0 + 2 = 2, although the group brought
  // no map for it.
  clone_group<LightMapScript>({{&wall, 0, {}}}, 0);
  EXPECT_EQ(set_count(), 2u);
  EXPECT_EQ(wall.lightmap_index, 0) << "no maps: the renderer is not pointed at another group's set";
}

TEST_F(LightmapGroups, BadRecordsAreSkippedOrLeftUnlit) {
  scene_starts_with(1);
  MeshRenderer& gone = renderer("Gone");
  const engine::Handle<MeshRenderer> gone_handle(&gone);
  // Destroyed before the clone is made, so the first record's handle no longer leads to a renderer
  // and the group has to carry on past it.
  world.destroy_now(gone.game_object());
  MeshRenderer& below = renderer("Below");
  MeshRenderer& beyond = renderer("Beyond");
  MeshRenderer& fine = renderer("Fine");
  // With 1 set found and 2 maps, valid record indices are 0 and 1. Unchecked, -1 would become 0
  // and 2 would become 3, while the valid 1 becomes 2.
  clone_group<LightMapScript>({{gone_handle, 0, {}}, {&below, -1, {}}, {&beyond, 2, {}}, {&fine, 1, {}}}, 2);

  EXPECT_EQ(below.lightmap_index, -1) << "-1 would otherwise sample the scene's own last set";
  EXPECT_EQ(beyond.lightmap_index, -1) << "2 would otherwise sample a set the group does not own";
  EXPECT_EQ(fine.lightmap_index, 2) << "a bad record does not stop the others";
  EXPECT_EQ(set_count(), 3u);
}

TEST_F(LightmapGroups, RecordsOfRenderersInsideTheClonePointAtTheClonesRenderers) {
  // Starting from no sets makes the clone's expected index 0, which still differs from the default
  // -1 that the template's renderer must keep.
  scene_starts_with(0);
  GameObject& source = world.create_template("Level");
  auto& inside = world.create_object("Crate", &source).add_component<MeshRenderer>();
  auto& group = source.add_component<LightMapScript>();
  // The record refers to the template's own child; cloning has to redirect it to the matching
  // child of the copy.
  group.J_renderer = {{&inside, 0, {}}};
  group.J_Lightmap = maps(1);
  GameObject* level = world.clone(source);
  ASSERT_NE(level, nullptr);

  const auto* crate = level->get_component_in_children<MeshRenderer>();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->lightmap_index, 0);
  EXPECT_EQ(inside.lightmap_index, -1) << "the template's renderer is left alone";
}

TEST_F(LightmapGroups, OnlyTheLoggingTwinLogsItsMapCount) {
  scene_starts_with(0);
  MeshRenderer& wall = renderer("Wall");
  clone_group<LightMapScript>({{&wall, 0, {}}}, 3);
  EXPECT_FALSE(engine::Log::contains("Lightmap length3"));
  // The check before this call shows that the line was absent after the first group, so it must
  // come from this one. The list already holds 3 sets, so the wall moves to 0 + 3 = 3: the later
  // group wins.
  clone_group<LightMapScript1>({{&wall, 0, {}}}, 3);
  EXPECT_TRUE(engine::Log::contains("Lightmap length3"));
  EXPECT_EQ(wall.lightmap_index, 3);
}

TEST_F(LightmapGroups, ApplyLightsPointsEachRecordAtTheOffsetSet) {
  MeshRenderer& wall = renderer("Wall");
  MeshRenderer& roof = renderer("Roof");
  // Called without any group or sets, with the offset given directly: 0 + 7 = 7 and 4 + 7 = 11.
  // The function adds the offset it is handed, and the caller must supply the right one.
  LightMapScript::ApplyLights({{&wall, 0, {2.0f, 2.0f, 0.5f, 0.5f}}, {&roof, 4, {}}}, 7);
  EXPECT_EQ(wall.lightmap_index, 7);
  EXPECT_EQ(wall.lightmap_offset, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(roof.lightmap_index, 11);
}

TEST_F(LightmapGroups, SceneDataCarriesTheRecords) {
  ASSERT_TRUE(engine::load_scene_file(world, "tests/fixtures/environment/lightmap_group.json",
                                      "lightmap_group.json"));
  const auto* group = world.find_first_of_type<LightMapScript12>();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->J_renderer.size(), 1u);
  // Compares addresses: the reference in the scene data must resolve to the live component on
  // "Wall", not to a copy.
  EXPECT_EQ(group->J_renderer[0].renderer.get(), world.find("Wall")->get_component<MeshRenderer>());
  EXPECT_EQ(group->J_renderer[0].lightmapIndex, 2);
  EXPECT_EQ(group->J_renderer[0].lightmapOffsetScale, (LightmapScaleOffset{0.5f, 0.5f, 0.25f, 0.0f}));
}

}  // namespace
}  // namespace hm::game
