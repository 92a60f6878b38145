#pragma once
// The check behind `hollowmarch --check-assets`: every scene and template file under the assets
// folder is loaded in a throwaway World and every problem is reported. Files under scenes/ are
// scenes; every other .json file is a template, except the meshes under meshes/ and the stored
// lightmaps under lightmaps/. Each scene of
// the catalog must have its file.

#include <cstddef>

#include "platform/engine/scene_catalog.h"

namespace hm::engine {

struct AssetCheckResult {
  std::size_t files = 0;    // scene and template files checked
  std::size_t refused = 0;  // files with at least one problem, and catalog scenes without a file
};

// Uses a World of its own; needs every component type registered first.
AssetCheckResult check_all_assets(const SceneCatalog& catalog);

}  // namespace hm::engine
