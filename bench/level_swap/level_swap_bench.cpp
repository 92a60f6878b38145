// Replacing a level as a chapter does on a win: cloning the next level template at the origin (its
// components start, its navigation mesh is taken from the bake the chapter's load made) and
// destroying the one before it (its mesh goes with it). Measured for the level with the most objects
// over every chapter scene of assets/, and for the bot's fixture chapter. Goal: one 60 Hz frame,
// 16.7 ms, for the largest level, and at most 5 M instructions for the swap in all.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "main/command_line.h"
#include "main/game_setup.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "ui/GamePlayHud.h"

namespace hm::app_main {
namespace {

std::size_t subtree_size(const engine::GameObject& object) {
  std::size_t count = 1;
  for (std::size_t i = 0; i < object.transform().child_count(); ++i) {
    if (const engine::GameObject* child = object.transform().child(i)) count += subtree_size(*child);
  }
  return count;
}

// A chapter scene loaded into a World wired as the executable wires it.
class Chapter {
 public:
  explicit Chapter(const engine::SceneCatalog::Scene& scene) : scenes_({scene}) {
    CommandLine line;
    line.prefs = ":memory:";
    store_ = open_preferences(line);
    world_.set_headless(true);
    world_.set_scene_provider(&scenes_);
    install_systems(world_, *store_);
    world_.load_scene_now(scene.name);
    world_.step(1.0f / 60.0f);
  }

  // The template of the largest level the chapter's HUD lists, or null.
  const engine::GameObject* largest_level(std::string& name) const {
    const game::GamePlayHud* hud = world_.find_first_of_type<game::GamePlayHud>();
    if (hud == nullptr) return nullptr;
    const engine::GameObject* largest = nullptr;
    std::size_t most = 0;
    for (std::size_t i = 0; i < hud->Levels.size(); ++i) {
      const engine::GameObject* level = hud->Levels[i].get();
      if (level == nullptr || subtree_size(*level) <= most) continue;
      largest = level;
      most = subtree_size(*level);
      name = "level " + std::to_string(i) + " (" + std::to_string(most) + " objects)";
    }
    return largest;
  }

  engine::World& world() { return world_; }

 private:
  engine::SceneCatalog scenes_;
  std::unique_ptr<prefs::PreferenceStore> store_;
  engine::World world_;
};

// The chapter loaded, its largest level baked ahead as the chapter's load does for the levels after
// its first, and one copy of that level standing.
struct StandingLevel {
  explicit StandingLevel(const engine::SceneCatalog::Scene& scene) : chapter(scene) {}
  Chapter chapter;
  const engine::GameObject* level = nullptr;
  engine::GameObject* current = nullptr;
  std::string name;
};

// Null, with the benchmark skipped, when the chapter lists no levels.
std::unique_ptr<StandingLevel> stand_largest_level(benchmark::State& state, const std::string& root,
                                                   const engine::SceneCatalog::Scene& scene) {
  engine::Log::set_stderr_enabled(false);
  engine::AssetCache::instance().set_root(root);
  auto standing = std::make_unique<StandingLevel>(scene);
  standing->level = standing->chapter.largest_level(standing->name);
  if (standing->level == nullptr) {
    state.SkipWithError(("no level templates in " + scene.path).c_str());
    return nullptr;
  }
  navigation::NavMeshSurface::bake_ahead(*standing->level);
  standing->current =
      standing->chapter.world().clone(*standing->level, engine::Vec3::zero(), engine::Quat::identity());
  return standing;
}

// A copy of the level takes the standing one's place, as a chapter's win does.
void replace(engine::World& world, const engine::GameObject& level, engine::GameObject*& current) {
  engine::GameObject* next = world.clone(level, engine::Vec3::zero(), engine::Quat::identity());
  world.destroy_now(*current);
  current = next;
}

void replace_level(benchmark::State& state, const std::string& root,
                   const engine::SceneCatalog::Scene scene) {
  const std::unique_ptr<StandingLevel> standing = stand_largest_level(state, root, scene);
  if (!standing) return;
  bench::AllocationCount allocations(state, bench::AllocationCount::Expect::some);
  for (auto _ : state) replace(standing->chapter.world(), *standing->level, standing->current);
  allocations.report();
  state.SetLabel(standing->name);
}

// The swap as a player meets it: the replacement and the two frames that follow it (at 60 frames a
// second, at least one physics step, in which the new colliders join), against the same two frames
// of the level standing. The swap's own cost is the difference of the two.
[[gnu::noinline]] void swap_and_play(engine::World& world, const engine::GameObject& level,
                                     engine::GameObject*& current) {
  replace(world, level, current);
  world.step(1.0f / 60.0f);
  world.step(1.0f / 60.0f);
}

[[gnu::noinline]] void play(engine::World& world) {
  world.step(1.0f / 60.0f);
  world.step(1.0f / 60.0f);
}

void replace_level_and_play(benchmark::State& state, const std::string& root,
                            const engine::SceneCatalog::Scene scene, const bool swap) {
  const std::unique_ptr<StandingLevel> standing = stand_largest_level(state, root, scene);
  if (!standing) return;
  engine::World& world = standing->chapter.world();
  for (int i = 0; i < 10; ++i) play(world);
  // A swap's count is mostly the level's objects, components and their fields; the plain frames
  // allocate now and then (well under one allocation a frame), so neither expects none.
  bench::AllocationCount allocations(state, bench::AllocationCount::Expect::some);
  for (auto _ : state) {
    if (swap) {
      swap_and_play(world, *standing->level, standing->current);
    } else {
      play(world);
    }
  }
  allocations.report();
  state.SetLabel(standing->name);
}

void add(const std::string& root, const engine::SceneCatalog::Scene& scene) {
  benchmark::RegisterBenchmark(("ReplaceLargestLevel/" + scene.name).c_str(), replace_level, root, scene)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("ReplaceLargestLevelAndPlayTwoFrames/" + scene.name).c_str(),
                               replace_level_and_play, root, scene, true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("PlayTwoFramesOfLargestLevel/" + scene.name).c_str(), replace_level_and_play,
                               root, scene, false)
      ->Unit(benchmark::kMillisecond);
}

void register_chapters() {
  register_all_types(engine::Registry::instance());
  const engine::SceneCatalog game_scenes;
  for (const engine::SceneCatalog::Scene& scene : game_scenes.scenes()) {
    if (scene.name.rfind("Gameplay", 0) == 0 || scene.name == "GamePlay") add(HM_SOURCE_DIR "/assets", scene);
  }
  // The bot's fixture chapter sits in an assets folder of its own that the build makes.
  add(HM_FIXTURE_ASSETS, {"BotFixture", "scenes/BotFixture.json"});
}

}  // namespace
}  // namespace hm::app_main

int main(int argc, char** argv) {
  hm::app_main::register_chapters();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
