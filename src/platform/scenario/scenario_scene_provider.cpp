/*
 * Routes scene requests either to the game's provider or to a scene file, by the canonical name
 * alone. file_of makes that choice for both prepare and build, so the two stages agree on the
 * source. A file scene is checked in prepare, kept in `prepared_file_`, and used up by build.
 */
#include "platform/scenario/scenario_scene_provider.h"

#include "platform/engine/asset_cache.h"
#include "platform/engine/scene_file_loader.h"

namespace hm::scenario {
namespace {

constexpr std::string_view kFilePrefix = "file:";

}  // namespace

std::string ScenarioSceneProvider::file_scene_name(const std::filesystem::path& file) {
  // Normalizing is purely textual and makes spellings of one path share a name: "a/../b/c.json"
  // becomes "file:b/c.json".
  return std::string(kFilePrefix) + file.lexically_normal().generic_string();
}

std::string ScenarioSceneProvider::canonical_name(std::string_view name) const {
  if (name.starts_with(kFilePrefix)) return std::string(name);
  return game_ != nullptr ? game_->canonical_name(name) : std::string();
}

bool ScenarioSceneProvider::stand_in(const std::string_view name, const std::filesystem::path& file) {
  const std::string canonical = game_ != nullptr ? game_->canonical_name(name) : std::string();
  // An empty canonical name is how an unknown scene is reported.
  if (canonical.empty()) return false;
  stand_ins_[canonical] = file.lexically_normal();
  return true;
}

std::optional<std::string> ScenarioSceneProvider::file_of(const std::string& canonical_name) const {
  if (const auto it = stand_ins_.find(canonical_name); it != stand_ins_.end())
    return it->second.generic_string();
  if (std::string_view(canonical_name).starts_with(kFilePrefix))
    return canonical_name.substr(kFilePrefix.size());
  return std::nullopt;
}

bool ScenarioSceneProvider::prepare(engine::World& world, const std::string& canonical_name) {
  // Dropped first, so that a failed check cannot leave an earlier scene behind for build to use.
  prepared_file_.reset();
  bool prepared = false;
  if (const std::optional<std::string> path = file_of(canonical_name)) {
    engine::AssetCache::instance().set_fixture_root(std::filesystem::path(*path).parent_path());
    prepared_file_ = engine::check_scene(world, *path, *path);
    prepared = prepared_file_.has_value();
  } else {
    prepared = game_ != nullptr && game_->prepare(world, canonical_name);
  }
  return prepared;
}

bool ScenarioSceneProvider::build(engine::World& world, const std::string& canonical_name) {
  if (const std::optional<std::string> path = file_of(canonical_name)) {
    // The kept description does not record its name, so build must follow the prepare of the same
    // scene. Without a kept one, build prepares the file itself.
    if (!prepared_file_ && !prepare(world, canonical_name)) return false;
    const bool built = engine::build_checked_scene(world, *prepared_file_, *path);
    // Used for one build only; building the scene again checks the file anew.
    prepared_file_.reset();
    return built;
  }
  return game_ != nullptr && game_->build(world, canonical_name);
}

}  // namespace hm::scenario
