// The hollowmarch executable: parses the command line, sets up the World and runs the frame loop.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "main/command_line.h"
#include "main/game_setup.h"
#include "platform/app/application.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/asset_checker.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/world.h"
#include "platform/scenario/scenario_runner.h"

int main(int argc, char** argv) {
  using hm::app_main::CommandLine;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto line = CommandLine::parse(args, error);
  if (!line) {
    std::fprintf(stderr, "hollowmarch: %s\n%s", error.c_str(), CommandLine::usage());
    return 2;
  }
  if (line->help) {
    std::fputs(CommandLine::usage(), stdout);
    return 0;
  }

  hm::engine::AssetCache::instance().set_root(hm::engine::AssetCache::find_root(argc > 0 ? argv[0] : ""));
  hm::app_main::register_all_types(hm::engine::Registry::instance());
  hm::engine::SceneCatalog scenes;
  if (line->check_assets) {
    const hm::engine::AssetCheckResult checked = hm::engine::check_all_assets(scenes);
    std::printf("check-assets: %zu files checked, %zu with problems\n", checked.files, checked.refused);
    return checked.refused == 0 ? 0 : 1;
  }

  hm::engine::World world;
  world.set_headless(true);
  world.random().set_seed(line->seed);
  world.set_scene_provider(&scenes);
  const std::unique_ptr<hm::prefs::PreferenceStore> store = hm::app_main::install_systems(world, *line);
  if (line->scenario) {
    const int result = hm::scenario::run_scenario(world, &scenes, *line->scenario, line->frame_time);
    world.shutdown();
    return result;
  }
  if (!world.load_scene_now(line->scene)) return 2;
  const std::uint64_t frames = line->frames.value_or(0);
  for (std::uint64_t i = 0; (line->frames ? i < frames : true) && !hm::app::Application::quit_requested(); ++i) {
    world.step(line->frame_time);
  }
  world.shutdown();
  return 0;
}
