/*
 * Finds scenes by name and loads them in two steps: prepare locates and checks the file, and build
 * turns the checked data into objects. The two share prepared_ and prepared_name_, so a build that
 * follows the prepare of the same scene does not read the file again. A build without it prepares
 * first.
 */
#include "platform/engine/scene_catalog.h"

#include <algorithm>

#include "platform/engine/asset_cache.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_file_loader.h"

namespace hm::engine {
namespace {

// Folds only the letters A to Z. The sizes are compared first, because std::equal reads as many
// characters of b as a has.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

SceneCatalog::SceneCatalog()
    : SceneCatalog({{"MainMenu", "scenes/MainMenu.json"},
                    {"GamePlay", "scenes/GamePlay.json"},
                    {"Gameplay_2", "scenes/Gameplay_2.json"},
                    {"Gameplay_3", "scenes/Gameplay_3.json"},
                    {"Gameplay_4", "scenes/Gameplay_4.json"},
                    {"Cutscene", "scenes/Cutscene.json"},
                    {"Showroom", "scenes/Showroom.json"},
                    {"FxDemo", "scenes/FxDemo.json"},
                    {"AdsDemo", "scenes/AdsDemo.json"}}) {}

SceneCatalog::SceneCatalog(std::vector<Scene> scenes) : scenes_(std::move(scenes)) {}

std::string SceneCatalog::canonical_name(std::string_view name) const {
  for (const Scene& scene : scenes_) {
    if (same_ignoring_case(scene.name, name)) return scene.name;
  }
  return {};
}

// Compares exactly, so callers pass the spelling that canonical_name returns.
const SceneCatalog::Scene* SceneCatalog::find(const std::string& canonical_name) const {
  for (const Scene& scene : scenes_) {
    if (scene.name == canonical_name) return &scene;
  }
  return nullptr;
}

bool SceneCatalog::prepare(World& world, const std::string& canonical_name) {
  // Cleared before anything can fail, so that a failed prepare does not leave an earlier scene for
  // build to use.
  prepared_name_.clear();
  prepared_.reset();
  const Scene* scene = find(canonical_name);
  if (scene == nullptr) return false;
  std::string why;
  const auto file = AssetCache::instance().locate(scene->path, why);
  if (!file) {
    Log::error("Scene '" + scene->name + "': " + why);
    return false;
  }
  prepared_ = check_scene(world, *file, scene->path);
  if (!prepared_) return false;
  // Set only on success, since build takes a matching name as proof that prepared_ is filled.
  prepared_name_ = canonical_name;
  return true;
}

bool SceneCatalog::build(World& world, const std::string& canonical_name) {
  if (prepared_name_ != canonical_name && !prepare(world, canonical_name)) return false;
  // The data is used once: a moved-from optional still counts as filled, so it is reset, and
  // building the scene again prepares it afresh.
  const std::optional<SceneDescription> description = std::move(prepared_);
  prepared_name_.clear();
  prepared_.reset();
  return build_checked_scene(world, *description, find(canonical_name)->path);
}

}  // namespace hm::engine
