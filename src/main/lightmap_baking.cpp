/*
 * Turns every scene into a plan of lightmap units, then either bakes what is out of date or
 * reports it. Both entry points start from plan_everything, which loads each scene in a headless
 * world of its own and collects still renderers as receivers and occluders. Each unit carries a
 * fingerprint of those surfaces, and stale compares it and the atlas hashes with what is stored
 * under the asset root. Baking rewrites stale units, then the scene index, then deletes files that
 * no unit claims; checking walks the same data and only prints. Units are keyed by name, so scenes
 * with an identical layout share one.
 */
#include "main/lightmap_baking.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "main/game_setup.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/log.h"
#include "platform/engine/template_library.h"
#include "platform/engine/world.h"
#include "platform/render/occlusion_bake.h"
#include "platform/render/stored_lightmaps.h"
#include "progress/chapter_table.h"
#include "ui/GamePlayHud.h"

namespace hm::app_main {
namespace {

using render::BakeSurface;
using render::MeshRenderer;
using render::OcclusionBake;
using render::StoredLightmaps;

// What one unit is baked from: the still renderers it lights and all that darken them.
struct UnitPlan {
  std::vector<BakeSurface> receivers;
  std::vector<BakeSurface> occluders;
  // Made from the sorted receivers and occluders; a stored unit with another fingerprint is stale.
  std::string fingerprint;
};

// Outlives the worlds it was gathered from, so it holds surfaces and not renderer pointers.
struct Plan {
  std::map<std::string, UnitPlan> units;
  std::map<std::string, std::vector<std::string>> scenes;  // scene name: the units it can show
};

// A renderer counts as unlit only when it has materials and every one of them is present and
// unlit; no materials, or one null entry, makes it lit.
bool lit(const MeshRenderer& renderer) {
  if (renderer.materials.empty()) return true;
  for (const auto& material : renderer.materials)
    if (material.get() == nullptr || material->lit) return true;
  return false;
}

// The still renderers enabled under `root` (every one enabled in the world when null).
void still_renderers(const engine::GameObject* root, std::vector<const MeshRenderer*>& out) {
  if (root == nullptr) {
    for (const MeshRenderer* renderer : MeshRenderer::enabled()) out.push_back(renderer);
  } else {
    for (const MeshRenderer* renderer : root->get_components_in_children<MeshRenderer>())
      if (renderer->is_active_and_enabled()) out.push_back(renderer);
  }
  // Runs over all of `out`, not just what was added above. Moving objects are left out of both
  // roles, since a baked shadow would stay behind when they move.
  std::erase_if(out, [](const MeshRenderer* r) {
    return r->mesh.get() == nullptr || OcclusionBake::moves(r->game_object());
  });
}

// Sorted by place and mesh, as the game's bake sorts them, so the layout never depends on the order
// objects were made in.
std::vector<BakeSurface> surfaces(const std::vector<const MeshRenderer*>& renderers,
                                  const bool receivers_only) {
  std::vector<BakeSurface> out;
  for (const MeshRenderer* renderer : renderers) {
    // Receivers must be lit and have no lightmap index yet; occluders skip this test, so an unlit
    // renderer still darkens others.
    if (receivers_only && (renderer->lightmap_index >= 0 || !lit(*renderer))) continue;
    out.push_back(BakeSurface::of(*renderer));
  }
  // Elements 12, 14 and 13 of the placement decide in that order, then the mesh path. Two surfaces
  // equal in 12 and 14 are ordered by 13. Full ties keep their incoming order because the sort is
  // stable.
  std::stable_sort(out.begin(), out.end(), [](const BakeSurface& a, const BakeSurface& b) {
    for (const int k : {12, 14, 13}) {
      if (a.placement.m[k] != b.placement.m[k]) return a.placement.m[k] < b.placement.m[k];
    }
    return a.mesh.path() < b.mesh.path();
  });
  return out;
}

// Files one unit under `name` and lists it for `scene`. With nothing to receive light it adds
// neither, so a scene without receivers has no entry in the index.
void add_unit(Plan& plan, const std::string& scene, const std::string& name,
              const std::vector<const MeshRenderer*>& receiving,
              const std::vector<const MeshRenderer*>& occluding) {
  UnitPlan unit;
  unit.receivers = surfaces(receiving, true);
  if (unit.receivers.empty()) return;
  unit.occluders = surfaces(occluding, false);
  unit.fingerprint = StoredLightmaps::fingerprint(unit.receivers, unit.occluders, {});
  // emplace leaves an existing unit alone, so an equal fingerprint means the scene just shares it.
  // A different one retries under a longer name: "levels/level_03" met again in scene "B" becomes
  // "levels/level_03@B".
  auto [at, added] = plan.units.emplace(name, unit);
  if (!added && at->second.fingerprint != unit.fingerprint) {
    // The same place or level laid out otherwise in another scene: that scene gets its own unit.
    add_unit(plan, scene, name + "@" + scene, receiving, occluding);
    return;
  }
  plan.scenes[scene].push_back(name);
}

std::string without_extension(std::string path) {
  const std::size_t dot = path.rfind('.');
  if (dot != std::string::npos) path.resize(dot);
  return path;
}

// Every unit of every scene: a chapter scene's places and levels cloned where its HUD puts them,
// any other scene's still scenery after its first frame.
Plan plan_everything(engine::SceneCatalog& scenes) {
  // Loading every scene says a great deal; only its errors are worth showing here.
  engine::Log::set_stderr_enabled(false);
  // Drops earlier captured lines, so the errors printed at the end come from this pass alone.
  engine::Log::clear_capture();
  Plan plan;
  CommandLine line;
  line.prefs = ":memory:";
  for (const engine::SceneCatalog::Scene& scene : scenes.scenes()) {
    // Declared before the world so that it is destroyed after it: the world's shutdown commits
    // this store. It is in memory, so planning leaves the player's save alone.
    const std::unique_ptr<prefs::PreferenceStore> store = open_preferences(line);
    engine::World world;
    world.set_headless(true);
    world.set_scene_provider(&scenes);
    install_systems(world, *store);
    if (!world.load_scene_now(scene.name)) continue;
    const game::GamePlayHud* hud = world.find_first_of_type<game::GamePlayHud>();
    if (hud == nullptr) {
      world.step(1.0f / 60.0f);
      std::vector<const MeshRenderer*> scenery;
      still_renderers(nullptr, scenery);
      add_unit(plan, scene.name, "scenes/" + scene.name, scenery, scenery);
    } else {
      std::vector<std::vector<const MeshRenderer*>> places;
      for (const engine::TemplateRef& environment : hud->Environments) {
        // Added before the null check, so an empty environment still takes its slot and `places`
        // stays indexed by chapter.
        std::vector<const MeshRenderer*>& place = places.emplace_back();
        const engine::GameObject* source = environment.get();
        if (source == nullptr) continue;
        const engine::GameObject* copy = world.clone(*source);
        still_renderers(copy, place);
        add_unit(plan, scene.name, without_extension(engine::TemplateLibrary::current().path_of(*source)),
                 place, place);
      }
      for (std::size_t level = 0; level < hud->Levels.size(); ++level) {
        const engine::GameObject* source = hud->Levels[level].get();
        if (source == nullptr) continue;
        // Levels are cloned at the origin without rotation. The clones stay in the world until its
        // shutdown, which keeps the renderer pointers in `places` usable for every level.
        const engine::GameObject* copy = world.clone(*source, engine::Vec3::zero(), engine::Quat::identity());
        std::vector<const MeshRenderer*> own, around;
        still_renderers(copy, own);
        // A level receives light only on its own renderers but is darkened by its chapter's place
        // as well; the place is baked without any level.
        around = own;
        // Levels past the last one with an environment get -1 and are darkened by themselves
        // alone.
        const int chapter = static_cast<int>(level) <= game::kLastLevelWithEnvironment
                                ? game::chapter_of_level(static_cast<int>(level))
                                : -1;
        if (chapter >= 0 && static_cast<std::size_t>(chapter) < places.size())
          around.insert(around.end(), places[static_cast<std::size_t>(chapter)].begin(),
                        places[static_cast<std::size_t>(chapter)].end());
        // Pads to two digits: level 3 gives "levels/level_03", level 12 gives "levels/level_12".
        const std::string number = std::to_string(level);
        add_unit(plan, scene.name, "levels/level_" + std::string(number.size() < 2 ? "0" : "") + number, own,
                 around);
      }
    }
    world.shutdown();
  }
  engine::Log::set_stderr_enabled(true);
  for (const engine::LogLine& logged : engine::Log::captured())
    if (logged.level == engine::LogLevel::error) std::fprintf(stderr, "[error] %s\n", logged.text.c_str());
  return plan;
}

// Scenes come out in name order from the map, units in the order they were added: places first,
// then levels.
nlohmann::json index_of(const Plan& plan) {
  nlohmann::json index = nlohmann::json::object();
  for (const auto& [scene, units] : plan.scenes) index[scene] = units;
  return index;
}

// A file that cannot be opened reads as empty text. The index text is at least an object and a
// newline, so a missing index never compares equal to it.
std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Why the stored unit is not what `unit` bakes to today; empty when it is.
std::string stale(const std::filesystem::path& assets, const std::string& name, const UnitPlan& unit) {
  std::string error;
  const std::optional<StoredLightmaps::Unit> stored = StoredLightmaps::read(assets, name, error);
  if (!stored) return error;
  // Compared before any picture is loaded, so a changed scene is found without decoding its
  // atlases.
  if (stored->fingerprint != unit.fingerprint) return "its scene or meshes changed since it was baked";
  for (std::size_t a = 0; a < stored->atlases.size(); ++a) {
    std::optional<render::Image> picture = render::Image::load_file(assets / stored->atlases[a], error);
    if (!picture) return error;
    // Catches an atlas altered after the bake, which the fingerprint cannot show because it covers
    // only the inputs.
    if (StoredLightmaps::grey_hash(*picture) != stored->atlas_hashes[a])
      return stored->atlases[a] + " was changed";
  }
  return {};
}

// Both the writer and the check use this text, and the check compares it byte for byte, so a
// change of indent or final newline makes every stored index count as outdated.
std::string index_text(const Plan& plan) {
  return index_of(plan).dump(1) + "\n";
}

}  // namespace

// A unit that cannot be written sets the exit code to 1 and the loop goes on with the rest, so one
// failure does not stop the other bakes.
int bake_lightmaps(engine::SceneCatalog& scenes) {
  const std::filesystem::path assets = engine::AssetCache::instance().root();
  const Plan plan = plan_everything(scenes);
  int result = 0;
  std::set<std::filesystem::path> kept = {StoredLightmaps::index_file(assets)};
  for (const auto& [name, unit] : plan.units) {
    std::string error;
    std::optional<StoredLightmaps::Unit> stored = StoredLightmaps::read(assets, name, error);
    if (stale(assets, name, unit).empty()) {
      std::printf("bake-lightmaps: %s is up to date\n", name.c_str());
    } else {
      const auto start = std::chrono::steady_clock::now();
      const render::BakeResult baked = OcclusionBake::compute(unit.receivers, unit.occluders);
      const StoredLightmaps::Unit made =
          StoredLightmaps::unit_of(name, unit.fingerprint, unit.receivers, baked);
      if (!StoredLightmaps::write(made, baked, assets, error)) {
        std::fprintf(stderr, "bake-lightmaps: %s: %s\n", name.c_str(), error.c_str());
        result = 1;
        continue;
      }
      // From here `stored` is the new unit, so atlases that only the old one used are not kept and
      // are removed below.
      stored = made;
      std::printf("bake-lightmaps: %s baked: %zu renderers, %zu atlases, %.2f s\n", name.c_str(),
                  unit.receivers.size(), baked.atlases.size(),
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    kept.insert(StoredLightmaps::unit_file(assets, name));
    for (const std::string& atlas : stored->atlases) kept.insert(assets / atlas);
  }
  std::ofstream(StoredLightmaps::index_file(assets), std::ios::binary) << index_text(plan);
  // Units no scene shows any more go.
  std::error_code ec;
  // With `ec`, a missing lightmaps folder gives an empty walk instead of an exception.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "lightmaps", ec)) {
    // Paths are compared as spelled, not resolved on disk, so the kept ones must be built from the
    // same `assets` root as the walk.
    if (entry.is_regular_file() && !kept.contains(entry.path())) {
      std::printf("bake-lightmaps: removed %s\n", entry.path().lexically_relative(assets).c_str());
      std::filesystem::remove(entry.path(), ec);
    }
  }
  return result;
}

// Writes nothing. Each stale unit, each unowned file and a differing index count as one problem:
// one stale unit and one stray file make two, and the result is 1.
int check_lightmaps(engine::SceneCatalog& scenes) {
  const std::filesystem::path assets = engine::AssetCache::instance().root();
  const Plan plan = plan_everything(scenes);
  std::size_t problems = 0;
  std::set<std::filesystem::path> owned = {StoredLightmaps::index_file(assets)};
  if (read_text(StoredLightmaps::index_file(assets)) != index_text(plan)) {
    std::printf("check-lightmaps: lightmaps/scenes.json does not list the units the scenes show today\n");
    ++problems;
  }
  for (const auto& [name, unit] : plan.units) {
    const std::string why = stale(assets, name, unit);
    if (!why.empty()) {
      std::printf("check-lightmaps: %s is stale: %s\n", name.c_str(), why.c_str());
      ++problems;
    }
    // A stale unit still owns its file, and its atlases if it can be read, so they are not
    // reported a second time as belonging to no unit.
    owned.insert(StoredLightmaps::unit_file(assets, name));
    std::string error;
    if (const auto stored = StoredLightmaps::read(assets, name, error))
      for (const std::string& atlas : stored->atlases) owned.insert(assets / atlas);
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "lightmaps", ec)) {
    if (entry.is_regular_file() && !owned.contains(entry.path())) {
      std::printf("check-lightmaps: %s is no unit's\n", entry.path().lexically_relative(assets).c_str());
      ++problems;
    }
  }
  std::printf(
      "check-lightmaps: %zu units, %zu problems%s\n", plan.units.size(), problems,
      problems == 0 ? "" : "; run hollowmarch --bake-lightmaps (release build) and commit assets/lightmaps");
  return problems == 0 ? 0 : 1;
}

}  // namespace hm::app_main
