/*
 * Runs the asset check over a small fixture folder and pins how many files it looks at and how
 * many it refuses.
 */
#include "platform/engine/asset_checker.h"

#include <gtest/gtest.h>

#include "engine/loader_probe.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/log.h"

namespace hm::engine::test {
namespace {

TEST(AssetChecker, MeshFilesAreRenderDataNotTemplates) {
  LoaderProbe::register_type();
  AssetCache::instance().set_root("tests/fixtures/asset_check");
  Log::clear_capture();
  Log::set_stderr_enabled(false);

  const AssetCheckResult result = check_all_assets(SceneCatalog{{}});

  // The stderr switch and the asset root are shared by the whole process, so both are put back for
  // later tests.
  Log::set_stderr_enabled(true);
  AssetCache::instance().set_root(AssetCache::find_root({}));
  EXPECT_EQ(result.files, 2u) << "only the two templates are checked";
  EXPECT_EQ(result.refused, 1u) << "the broken template is still refused";
  EXPECT_FALSE(Log::contains("meshes/tile.json"));
}

}  // namespace
}  // namespace hm::engine::test
