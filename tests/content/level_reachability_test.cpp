// Every level of every chapter scene can be played to its end: on the level's own navigation mesh a
// path leads from the start point to each enemy, each pickup and each trigger of the level (final
// points, mission, chat and coin triggers, waypoints, tutorial zones).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "level/CollidePlayerUnderScene.h"
#include "level/LevelController.h"
#include "main/game_setup.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/world.h"
#include "platform/fps/npc_brain.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/nav_path.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "progress/player_pref_level_controllers.h"

namespace hm {
namespace {

using engine::Vec3;

struct Chapter {
  const char* scene;
  int first;
  int last;
};
constexpr Chapter kChapters[] = {
    {"GamePlay", 0, 6}, {"Gameplay_2", 7, 8}, {"Gameplay_3", 9, 11}, {"Gameplay_4", 12, 19}};

// The player uses things from 2.5 units away and walks into triggers; an enemy walks to the player.
constexpr float kReach = 2.5f;
const Vec3 kSearch{2.5f, 4.0f, 2.5f};

struct Goal {
  std::string name;
  Vec3 position;
};

void collect_goals(const engine::GameObject& object, std::vector<Goal>& goals) {
  const bool enemy = object.get_component<fps::NpcBrain>() != nullptr;
  const physics::Collider* collider = object.get_component<physics::Collider>();
  // The catcher under the world is the one trigger no player should reach.
  const bool catcher = object.get_component<game::CollidePlayerUnderScene>() != nullptr;
  const bool trigger = collider != nullptr && collider->is_trigger && !catcher;
  if (enemy || trigger || object.tag() == "Usable") {
    goals.push_back({object.name(), object.transform().position()});
  }
  if (enemy) return;  // its body parts go where it goes
  for (std::size_t i = 0; i < object.transform().child_count(); ++i) {
    if (const engine::GameObject* child = object.transform().child(i)) collect_goals(*child, goals);
  }
}

float flat_distance(const Vec3 a, const Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class LevelReachability : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::AssetCache::instance().set_root(engine::AssetCache::find_root(""));
    app_main::register_all_types(engine::Registry::instance());
  }

  engine::SceneCatalog scenes;
};

TEST_F(LevelReachability, EveryGoalOfEveryLevelHasAPathFromTheStart) {
  for (const Chapter& chapter : kChapters) {
    for (int level = chapter.first; level <= chapter.last; ++level) {
      SCOPED_TRACE(std::string(chapter.scene) + " level " + std::to_string(level));
      const std::unique_ptr<prefs::PreferenceStore> store = std::make_unique<prefs::PreferenceStore>();
      prefs::PreferenceStore::set_current(store.get());
      game::PlayerPrefLevelControllers::SetCurrentLevel(level);
      engine::World world;
      world.set_headless(true);
      world.set_scene_provider(&scenes);
      app_main::install_systems(world, *store);
      ASSERT_TRUE(world.load_scene_now(chapter.scene));
      world.step(1.0f / 60.0f);

      const std::vector<game::LevelController*> controllers = world.find_all_of_type<game::LevelController>();
      ASSERT_EQ(controllers.size(), 1u);
      const engine::GameObject& root = controllers.front()->game_object();
      const navigation::NavMeshSurface* surface =
          root.get_component_in_children<navigation::NavMeshSurface>();
      ASSERT_NE(surface, nullptr) << "the level has no navigation mesh";
      const navigation::NavMesh* mesh = surface->mesh();
      ASSERT_NE(mesh, nullptr) << "the level's navigation mesh was not built";

      ASSERT_TRUE(controllers.front()->playerPosition);
      const Vec3 start_point = controllers.front()->playerPosition->transform().position();
      const auto start = mesh->nearest(start_point, kSearch, -1);
      ASSERT_TRUE(start.has_value()) << "the start point is off the navigation mesh";

      std::vector<Goal> goals;
      collect_goals(root, goals);
      for (const Goal& goal : goals) {
        navigation::NavPath path;
        const bool found = mesh->find_path(*start, goal.position, kSearch, -1, path);
        ASSERT_TRUE(found && !path.empty()) << goal.name << " has no path from the start";
        const Vec3 end = path.corners[path.corner_count - 1];
        EXPECT_FALSE(path.partial) << goal.name << " is out of reach";
        EXPECT_LE(flat_distance(end, goal.position), kReach) << goal.name << " is out of reach";
      }
      world.shutdown();
      prefs::PreferenceStore::set_current(nullptr);
    }
  }
}

}  // namespace
}  // namespace hm
