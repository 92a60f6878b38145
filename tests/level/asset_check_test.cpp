// The asset check finds bindings and animation events that name an operation no component has, so a
// misspelt cutscene end or trigger call is caught before anyone plays the level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_types.h"
#include "platform/animation/animation_types.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/asset_checker.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_types.h"
#include "platform/render/stand_ins.h"
#include "platform/ui/ui_types.h"
#include "ui/game_ui_types.h"

namespace hm::game::testing {
namespace {

using engine::Log;

// Runs the asset check over small fixture folders and compares its file counts and log lines with
// what each folder is known to hold. The registry, the asset cache and the log are shared by the
// whole process, so SetUp prepares them before each test and TearDown puts back the cache root and
// the stderr output. Tests that need more component types register them and move the root before
// running the check. The last test also loads a scene the way the game does, to set the lenient
// result beside the strict one.
class AssetCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Registry& registry = engine::Registry::instance();
    ui::register_ui_types(registry);
    animation::register_animation_types(registry);
    register_level_types(registry);
    // The path is relative, so the tests have to run from the directory that holds `tests`.
    engine::AssetCache::instance().set_root("tests/fixtures/missions");
    Log::set_stderr_enabled(false);
    // Captured lines outlive a test. Without this, errors from an earlier test would be added to
    // the counts.
    Log::clear_capture();
  }
  void TearDown() override {
    Log::set_stderr_enabled(true);
    // Looks the normal root up again, so that later tests in the same process do not read from a
    // fixture folder.
    engine::AssetCache::instance().set_root(engine::AssetCache::find_root({}));
  }
  // Counts error lines only, and each line once however often it holds the text. Tests compare
  // with an exact number, so a repeated report fails as surely as a missing one.
  static int errors_containing(const std::string& part) {
    int count = 0;
    for (const auto& line : Log::captured()) {
      if (line.level == engine::LogLevel::error && line.text.find(part) != std::string::npos) ++count;
    }
    return count;
  }
  // Accepts a line of any level, which makes the negative check stricter: a sound file must not be
  // mentioned even in a warning.
  static bool logged_containing(const std::string& part) {
    for (const auto& line : Log::captured()) {
      if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(AssetCheckTest, ReportsABindingOrAnimationEventToAnOperationThatDoesNotExist) {
  const engine::AssetCheckResult result =
      engine::check_all_assets(engine::SceneCatalog(std::vector<engine::SceneCatalog::Scene>{}));
  // The catalog passed in is empty, so these three files come from under the cache root. Two are
  // refused, which leaves levels/bound_by_name.json as the sound one.
  EXPECT_EQ(result.files, 3u);
  EXPECT_EQ(result.refused, 2u);
  EXPECT_FALSE(logged_containing("levels/bound_by_name.json"));
  EXPECT_TRUE(logged_containing("levels/misspelled_binding.json: object 'root'"));
  EXPECT_TRUE(logged_containing("has an operation 'OnKill'"));
  EXPECT_TRUE(logged_containing("levels/misspelled_event.json: object 'root'"));
  EXPECT_TRUE(logged_containing("no registered type has an operation 'Onkil'"));
  // Strict operation names apply to the check alone. The registry is shared, so a setting left on
  // would change how later scene loads treat an unknown operation.
  EXPECT_FALSE(engine::Registry::instance().strict_operation_names()) << "the game itself stays lenient";
}

// Each reference that loads but leads nowhere is one error line naming the file, object, component and
// field; the game itself would only warn, skip the piece or put a stand-in in its place.
TEST_F(AssetCheckTest, ReportsEachReferenceThatLeadsNowhereOnceWithItsField) {
  engine::Registry& registry = engine::Registry::instance();
  // These fixtures use sounds, meshes and HUD components on top of what SetUp registers. Their
  // types must be known before the check reads the files.
  audio::register_audio_types(registry);
  render::register_render_types(registry);
  render::register_render_assets(engine::AssetCache::instance());
  register_game_ui_types(registry);
  // Replaces the root chosen in SetUp and has to come before the check, which takes its files from
  // there.
  engine::AssetCache::instance().set_root("tests/fixtures/cross_references");

  const engine::AssetCheckResult result =
      engine::check_all_assets(engine::SceneCatalog(std::vector<engine::SceneCatalog::Scene>{}));

  // Adjacent string literals join into one, so only a comma ends an entry. There are 16 entries:
  // three for chat.json, four for Chapter.json, three for broken_assets.json and six for
  // door.json.
  const std::vector<std::string> broken = {
      "levels/chat.json: object 'level': component LevelController, field 'totalChatCounts': the level ends "
      "on "
      "its chats and counts 2, but 1 chat triggers with lines are below it",
      "levels/chat.json: object 'silent': component OnTriggerReaction, field 'chatToShow': a chat action has "
      "no "
      "lines to show",
      "levels/chat.json: object 'swap': component OnTriggerReaction, field 'source': a Replace action has no "
      "template to clone",
      "scenes/Chapter.json: object 'hud': component GamePlayHud, field 'Levels': holds 2 levels; the "
      "chapters "
      "have 20",
      "scenes/Chapter.json: object 'hud': component GamePlayHud, field 'Levels': entry 1 names nothing",
      "scenes/Chapter.json: object 'hud': component GamePlayHud, field 'Environments': holds 3 environments; "
      "there is one for each of the 4 chapters",
      "scenes/Chapter.json: object 'hud': component GamePlayHud, field 'Environments': entry 1 names nothing",
      "templates/broken_assets.json: object 'crate': component MeshRenderer, field 'mesh': the file "
      "'meshes/broken.json' could not be read",
      "templates/broken_assets.json: object 'crate': component MeshRenderer, field 'materials': the file "
      "'materials/untextured.material' could not be read: texture \"textures/missing.png\"",
      "templates/broken_assets.json: object 'crate': component AudioSource, field 'clip': the file "
      "'sounds/noise.wav' could not be read",
      "templates/door.json: object 'door': component Animator, field 'states': the state \"Open\" plays the "
      "unknown clip \"Opening\"",
      "templates/door.json: object 'door': component Animator, field 'transitions': the transition Shut -> "
      "Ajar "
      "names an unknown state",
      "templates/door.json: object 'door': component Animator, field 'transitions': the transition Open -> "
      "Shut "
      "tests the unknown parameter \"close\"",
      "templates/door.json: object 'door': component Animator, field 'defaultState': the default state "
      "\"Closed\" is unknown",
      "templates/door.json: object 'door': component Animator, field 'clips': the clip \"Shut\" animates "
      "\"Hinge\", which is not below the animated object",
      "templates/door.json: object 'door': component Animation, field 'clip': the default clip \"Swing\" is "
      "not "
      "one of the clips",
  };
  for (const std::string& line : broken) EXPECT_EQ(errors_containing(line), 1) << line;
  // The loop above proves that each expected line appears once. This total proves that there are
  // no others, since an extra complaint would raise it above 16.
  EXPECT_EQ(errors_containing(": component "), static_cast<int>(broken.size()))
      << "no other reference is blamed";
  EXPECT_EQ(result.files, 5u);
  // The four refused files are the ones named in the list, however many errors each of them has.
  EXPECT_EQ(result.refused, 4u) << "templates/place.json is sound";
  EXPECT_FALSE(engine::Registry::instance().checking_references()) << "a game load skips the checks";
  EXPECT_FALSE(engine::AssetCache::instance().strict()) << "the game keeps its stand-ins";
}

// A missing art file never stops the game: the scene loads with a stand-in in its place and one error
// line naming the file and the object that asked for it; the asset check still refuses the scene.
TEST_F(AssetCheckTest, MissingArtLoadsAsStandInsWithOneLineEachButTheCheckRefusesIt) {
  engine::Registry& registry = engine::Registry::instance();
  audio::register_audio_types(registry);
  render::register_render_types(registry);
  render::register_render_assets(engine::AssetCache::instance());
  engine::AssetCache::instance().set_root("tests/fixtures/missing_art");

  engine::World world;
  // The load succeeds although files are missing, because strict checking is off outside the asset
  // check.
  ASSERT_TRUE(engine::load_scene_file(world, "tests/fixtures/missing_art/scenes/Street.json", "Street.json"));
  const engine::GameObject* house = world.find("house");
  ASSERT_NE(house, nullptr);
  const auto* house_look = house->get_component<render::MeshRenderer>();
  const auto* radio = house->get_component<audio::AudioSource>();
  const engine::GameObject* wall = world.find("wall");
  ASSERT_TRUE(house_look != nullptr && radio != nullptr && wall != nullptr);
  EXPECT_EQ(house_look->mesh.get(), render::stand_in_mesh().get());
  EXPECT_EQ(house_look->mesh.path(), "meshes/house_gone.json") << "the scene keeps its reference";
  const audio::AudioClip* silence = radio->clip.get();
  // A missing sound gives an empty clip and not a null one, so the source still has a clip to
  // refer to.
  ASSERT_NE(silence, nullptr);
  EXPECT_TRUE(silence->empty()) << "silence";
  const auto* wall_look = wall->get_component<render::MeshRenderer>();
  ASSERT_NE(wall_look, nullptr);
  const render::Material* brick = wall_look->material_for(0);
  ASSERT_NE(brick, nullptr);
  // The wall's material file is found and loaded. Only the texture that it names is missing, so
  // the replacement happens one step below the object.
  EXPECT_EQ(brick->texture.get(), render::stand_in_texture().get());
  EXPECT_EQ(errors_containing("Street.json: object 'house': component MeshRenderer, field 'mesh': the file "
                              "'meshes/house_gone.json' is missing"),
            1);
  EXPECT_EQ(errors_containing("meshes/house_gone.json"), 1) << "the second house shares the stand-in quietly";
  EXPECT_EQ(errors_containing("object 'house': component AudioSource, field 'clip': the file "
                              "'sounds/radio_gone.wav' is missing"),
            1);
  EXPECT_EQ(errors_containing("playing silence"), 1);
  EXPECT_EQ(errors_containing("object 'wall': component MeshRenderer, field 'materials', Material "), 1);
  EXPECT_EQ(errors_containing("brick.material: the file 'textures/brick_gone.png' is missing"), 1);
  EXPECT_EQ(errors_containing("drawing a magenta stand-in"), 2);

  // The load above has already logged these files. Left in place, its line for the radio would
  // make the count below 2 and not 1.
  Log::clear_capture();
  const engine::AssetCheckResult result =
      engine::check_all_assets(engine::SceneCatalog(std::vector<engine::SceneCatalog::Scene>{}));
  // Refusals count files and not errors: the four lines checked below, two for the mesh and one
  // each for the sound and the texture, add up to a single refused file.
  EXPECT_EQ(result.refused, 1u);
  EXPECT_EQ(errors_containing("'meshes/house_gone.json' is missing"), 2) << "one line per field naming it";
  EXPECT_EQ(errors_containing("'sounds/radio_gone.wav' is missing"), 1);
  EXPECT_EQ(errors_containing("textures/brick_gone.png"), 1);
  EXPECT_EQ(errors_containing("stand-in"), 0);
}

}  // namespace
}  // namespace hm::game::testing
