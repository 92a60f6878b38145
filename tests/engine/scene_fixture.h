#pragma once
// Shared set-up of the scene-loading tests: the fixture folder as the assets folder, the probe type
// registered, the log capture cleared.

#include <gtest/gtest.h>

#include <string>

#include "engine/loader_probe.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/world.h"

namespace hm::engine::test {

inline constexpr const char* kFixtureAssets = "tests/fixtures/scenes";

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    LoaderProbe::register_type();
    AssetCache::instance().set_root(kFixtureAssets);
    Log::clear_capture();
    Log::set_stderr_enabled(false);  // the tests read the capture
  }
  void TearDown() override {
    Log::set_stderr_enabled(true);
    AssetCache::instance().set_root(AssetCache::find_root({}));
  }

  // Loads a fixture scene file by its path under the fixture folder.
  bool load(const std::string& relative) {
    return load_scene_file(world, std::string(kFixtureAssets) + "/" + relative, relative);
  }
  // The probe on the active object at `path`; null when there is none.
  LoaderProbe* probe(const std::string& path) const {
    GameObject* object = world.find(path);
    return object != nullptr ? object->get_component<LoaderProbe>() : nullptr;
  }

  World world;
};

}  // namespace hm::engine::test
