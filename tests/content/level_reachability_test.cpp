// Every level of every chapter scene can be played to its end: on the level's own navigation mesh a
// path leads from the start point to each enemy, each pickup and each trigger of the level (final
// points, mission, chat and coin triggers, waypoints, tutorial zones), and ends where the goal is met:
// an enemy stands on the mesh there (not in the ground under it), and a trigger reaches down or up to
// the body of a player standing there.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/AIGroup.h"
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
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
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
constexpr float kPlayerHeight = 2.0f;
constexpr float kStandingGap = 0.5f;  // between an enemy's feet and the mesh under them (cell heights)
constexpr float kSkyCheck = 20.0f;    // how far above a spawn point nothing may stand

struct Goal {
  std::string name;
  Vec3 position;
  bool enemy;
  float half_height;  // of a trigger's volume
};

float half_height_of(const physics::Collider* collider) {
  if (const auto* box = dynamic_cast<const physics::BoxCollider*>(collider)) return box->size.y / 2.0f;
  if (const auto* sphere = dynamic_cast<const physics::SphereCollider*>(collider)) return sphere->radius;
  return 0.0f;
}

void collect_goals(const engine::GameObject& object, std::vector<Goal>& goals) {
  const bool enemy = object.get_component<fps::NpcBrain>() != nullptr;
  const physics::Collider* collider = object.get_component<physics::Collider>();
  // The catcher under the world is the one trigger no player should reach.
  const bool catcher = object.get_component<game::CollidePlayerUnderScene>() != nullptr;
  const bool trigger = collider != nullptr && collider->is_trigger && !catcher;
  if (enemy || trigger || object.tag() == "Usable") {
    goals.push_back({object.name(), object.transform().position(), enemy, half_height_of(collider)});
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
        if (goal.enemy) {
          EXPECT_NEAR(end.y, goal.position.y, kStandingGap) << goal.name << " does not stand on the mesh";
        } else if (goal.half_height > 0.0f) {
          EXPECT_LT(end.y, goal.position.y + goal.half_height) << goal.name << " lies under the ground";
          EXPECT_GT(end.y + kPlayerHeight, goal.position.y - goal.half_height)
              << goal.name << " is out of reach overhead";
        }
      }

      // A group's dead spawn where the mesh is: under open sky, not inside the rock of raised ground.
      for (const game::AIGroup* group : world.find_all_of_type<game::AIGroup>()) {
        for (const Vec3 spawn : group->m_SpawnPoints) {
          physics::RaycastHit hit;
          const Vec3 above{spawn.x, spawn.y + kSkyCheck, spawn.z};
          const bool covered = physics::Physics::raycast(above, {0.0f, -1.0f, 0.0f}, hit, kSkyCheck) &&
                               hit.distance < kSkyCheck - kStandingGap;
          EXPECT_FALSE(covered) << group->game_object().name() << " spawns under a surface at (" << spawn.x
                                << ", " << spawn.y << ", " << spawn.z << ")";
        }
      }
      world.shutdown();
      prefs::PreferenceStore::set_current(nullptr);
    }
  }
}

}  // namespace
}  // namespace hm
