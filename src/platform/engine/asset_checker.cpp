#include "platform/engine/asset_checker.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/asset_cache.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/template_library.h"

namespace hm::engine {
namespace {

// Meshes and the stored lightmaps' lists may be JSON too, but they are render data, not templates
// (`--check-lightmaps` checks the lightmaps).
bool is_render_data(const std::string& path) {
  return path.rfind("meshes/", 0) == 0 || path.rfind("lightmaps/", 0) == 0;
}

}  // namespace

AssetCheckResult check_all_assets(const SceneCatalog& catalog) {
  AssetCheckResult result;
  const std::filesystem::path& root = AssetCache::instance().root();
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    Log::error("The assets folder " + root.string() + " does not exist");
    result.refused = 1;
    return result;
  }
  std::vector<std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") {
      std::string path = it->path().lexically_relative(root).generic_string();
      if (!is_render_data(path)) files.push_back(std::move(path));
    }
  }
  std::sort(files.begin(), files.end());

  // Stricter than a game load: an animation event must name an operation some type registers, every
  // component's name and list references must lead somewhere, and an asset that cannot be read is a
  // problem of each field naming it rather than a stand-in.
  Registry& registry = Registry::instance();
  AssetCache& cache = AssetCache::instance();
  const bool was_strict = registry.strict_operation_names();
  const bool was_checking = registry.checking_references();
  const bool was_strict_cache = cache.strict();
  registry.set_strict_operation_names(true);
  registry.set_checking_references(true);
  cache.set_strict(true);
  World world;
  for (const std::string& path : files) {
    ++result.files;
    bool ok = false;
    if (path.rfind("scenes/", 0) == 0) {
      ok = check_scene_file(world, root / path, path);
    } else {
      std::string why;
      ok = TemplateLibrary::current().load(path, why) != nullptr;
    }
    if (!ok) ++result.refused;
  }
  registry.set_strict_operation_names(was_strict);
  registry.set_checking_references(was_checking);
  cache.set_strict(was_strict_cache);
  for (const SceneCatalog::Scene& scene : catalog.scenes()) {
    if (std::find(files.begin(), files.end(), scene.path) == files.end()) {
      Log::error("Scene '" + scene.name + "': its file " + scene.path + " is missing from the assets folder");
      ++result.refused;
    }
  }
  return result;
}

}  // namespace hm::engine
