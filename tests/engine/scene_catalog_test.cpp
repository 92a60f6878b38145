/*
 * Runs scene changes by name through a World whose scene provider is a SceneCatalog of three
 * fixture scenes. A name is first matched against the catalog; load_scene then only records the
 * request, and the step that ends the frame carries it out, while load_scene_now switches within
 * the call. An unknown name fails at the request, a bad file only when the step tries to load it,
 * and both leave the current scene in place.
 */
#include "platform/engine/scene_catalog.h"

#include <gtest/gtest.h>

#include "engine/scene_fixture.h"

namespace hm::engine::test {
namespace {

class SceneByName : public SceneFixture {
 protected:
  // The base set-up comes first, so the asset root and an empty log capture are in place before
  // the catalog is attached.
  void SetUp() override {
    SceneFixture::SetUp();
    world.set_scene_provider(&catalog);
  }
  SceneCatalog catalog{
      {{"Arena", "catalog/arena.json"}, {"Menu", "catalog/menu.json"}, {"Broken", "catalog/broken.json"}}};
};

TEST(SceneCatalogNames, TheGameScenesMatchWithoutRegardToCase) {
  const SceneCatalog game;
  const struct {
    const char* asked;
    // An empty string here means that no scene matches, as for Gameplay_5, one past the last
    // numbered scene.
    const char* canonical;
  } cases[] = {{"MainMenu", "MainMenu"},     {"gameplay", "GamePlay"},     {"Gameplay", "GamePlay"},
               {"GAMEPLAY_2", "Gameplay_2"}, {"gameplay_3", "Gameplay_3"}, {"Gameplay_4", "Gameplay_4"},
               {"cutscene", "Cutscene"},     {"Gameplay_5", ""},           {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(game.canonical_name(c.asked), c.canonical) << c.asked;
}

TEST_F(SceneByName, ALoadTakesEffectAtTheEndOfTheFrameAndKeepsSurvivors) {
  ASSERT_TRUE(world.load_scene_now("arena"));
  EXPECT_EQ(world.active_scene_name(), "Arena");
  ASSERT_NE(world.find("Arena"), nullptr);
  GameObject& survivor = world.create_object("Music");
  world.keep_across_scene_loads(survivor);

  EXPECT_TRUE(world.load_scene("MENU"));
  EXPECT_NE(world.find("Arena"), nullptr) << "nothing changes before the frame ends";
  world.step(1.0f / 60.0f);
  EXPECT_EQ(world.active_scene_name(), "Menu");
  EXPECT_EQ(world.find("Arena"), nullptr);
  EXPECT_NE(world.find("Menu"), nullptr);
  EXPECT_NE(world.find("Music"), nullptr);
}

TEST_F(SceneByName, AnUnknownNameLogsAnErrorAndChangesNothing) {
  ASSERT_TRUE(world.load_scene_now("Arena"));
  EXPECT_FALSE(world.load_scene("Nowhere"));
  world.step(1.0f / 60.0f);
  EXPECT_TRUE(Log::contains("Scene 'Nowhere' is not a known scene; nothing was loaded"));
  EXPECT_EQ(world.active_scene_name(), "Arena");
  EXPECT_NE(world.find("Arena"), nullptr);
}

TEST_F(SceneByName, ABrokenSceneFileIsRefusedAndTheCurrentSceneStays) {
  ASSERT_TRUE(world.load_scene_now("Arena"));
  // True only says that the name is in the catalog; the file's refusal shows up after the step
  // below.
  EXPECT_TRUE(world.load_scene("Broken"));
  world.step(1.0f / 60.0f);
  EXPECT_TRUE(Log::contains("Scene 'Broken' was refused; the scene 'Arena' stays"));
  EXPECT_EQ(world.active_scene_name(), "Arena");
  EXPECT_NE(world.find("Arena"), nullptr) << "the player keeps the scene they are in";
  EXPECT_EQ(world.find("Broken"), nullptr);
}

}  // namespace
}  // namespace hm::engine::test
