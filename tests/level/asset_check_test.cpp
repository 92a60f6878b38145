// The asset check finds bindings and animation events that name an operation no component has, so a
// misspelt cutscene end or trigger call is caught before anyone plays the level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_types.h"
#include "platform/animation/animation_types.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/asset_checker.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_catalog.h"
#include "platform/ui/ui_types.h"

namespace hm::game::testing {
namespace {

using engine::Log;

class AssetCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Registry& registry = engine::Registry::instance();
    ui::register_ui_types(registry);
    animation::register_animation_types(registry);
    register_level_types(registry);
    engine::AssetCache::instance().set_root("tests/fixtures/missions");
    Log::set_stderr_enabled(false);
    Log::clear_capture();
  }
  void TearDown() override {
    Log::set_stderr_enabled(true);
    engine::AssetCache::instance().set_root(engine::AssetCache::find_root({}));
  }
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
  EXPECT_EQ(result.files, 3u);
  EXPECT_EQ(result.refused, 2u);
  EXPECT_FALSE(logged_containing("levels/bound_by_name.json"));
  EXPECT_TRUE(logged_containing("levels/misspelled_binding.json: object 'root'"));
  EXPECT_TRUE(logged_containing("has an operation 'OnKill'"));
  EXPECT_TRUE(logged_containing("levels/misspelled_event.json: object 'root'"));
  EXPECT_TRUE(logged_containing("no registered type has an operation 'Onkil'"));
  EXPECT_FALSE(engine::Registry::instance().strict_operation_names()) << "the game itself stays lenient";
}

}  // namespace
}  // namespace hm::game::testing
