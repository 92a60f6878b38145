// The hollowmarch executable: parses the command line, sets up the World and runs the frame loop.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "main/autoplay.h"
#include "main/command_line.h"
#include "main/frame_loop.h"
#include "main/game_setup.h"
#include "main/lightmap_baking.h"
#include "main/run_report.h"
#include "platform/app/application.h"
#include "platform/desktop/browser_link_opener.h"
#include "platform/desktop/sdl_window.h"
#include "platform/desktop/sound_device.h"
#include "platform/desktop/window_devices.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/asset_checker.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/world.h"
#include "platform/net/open_url_hook.h"
#include "platform/prefs/file_ownership.h"
#include "platform/prefs/preference_location.h"
#include "platform/render/render_system.h"
#include "platform/scenario/scenario_runner.h"

namespace {

// The window, its renderer and its input; on any failure the run goes on headless with one line
// saying why, so a machine without a display still plays.
std::shared_ptr<hm::desktop::SdlWindow> open_window(hm::app_main::DeviceBackends& devices) {
  std::string error;
  std::shared_ptr<hm::desktop::SdlWindow> window =
      hm::desktop::SdlWindow::open(hm::app::Application::product_name(), 1280, 720, error);
  std::unique_ptr<hm::render::Renderer> renderer;
  if (window != nullptr) renderer = hm::desktop::create_window_renderer(window, error);
  if (renderer == nullptr) {
    std::fprintf(stderr, "hollowmarch: no window (%s); running headless\n", error.c_str());
    return nullptr;
  }
  devices.renderer = std::move(renderer);
  devices.input = hm::desktop::open_window_input(window);
  devices.audio = hm::desktop::open_sound_device();
  hm::net::open_url_handler() = &hm::desktop::open_in_browser;
  return window;
}

}  // namespace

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
  if (line->prefs && *line->prefs != hm::prefs::kInMemoryOption) {
    const std::string unusable = hm::prefs::unusable_save_path(*line->prefs);
    if (!unusable.empty()) {
      std::fprintf(stderr, "hollowmarch: --prefs names %s ('%s'), not a preference file\n", unusable.c_str(),
                   line->prefs->c_str());
      return 2;
    }
  }

  hm::app_main::apply_network_and_identity(*line);
  hm::engine::AssetCache::instance().set_root(hm::engine::AssetCache::find_root(argc > 0 ? argv[0] : ""));
  hm::app_main::register_all_types(hm::engine::Registry::instance());
  hm::engine::SceneCatalog scenes;
  if (line->check_assets) {
    const hm::engine::AssetCheckResult checked = hm::engine::check_all_assets(scenes);
    std::printf("check-assets: %zu files checked, %zu with problems\n", checked.files, checked.refused);
    return checked.refused == 0 ? 0 : 1;
  }
  if (line->bake_lightmaps) return hm::app_main::bake_lightmaps(scenes);
  if (line->check_lightmaps) return hm::app_main::check_lightmaps(scenes);
  if (!line->check_scenes.empty()) {
    // Files outside assets/ too (the docs' examples); what they name still comes from assets/.
    hm::engine::World world;
    std::size_t refused = 0;
    for (const std::string& file : line->check_scenes) {
      if (!hm::engine::check_scene_file(world, file, file)) ++refused;
    }
    std::printf("check-scene: %zu files checked, %zu refused\n", line->check_scenes.size(), refused);
    return refused == 0 ? 0 : 1;
  }

  // Scenarios always run headless: they are tests, and their input is scripted.
  const bool want_window = !line->headless && !line->scenario;
  std::shared_ptr<hm::desktop::SdlWindow> window;
  hm::app_main::DeviceBackends devices;
  if (want_window) window = open_window(devices);
  if (line->screenshot && window == nullptr) {
    std::fprintf(stderr, "hollowmarch: --screenshot needs a window, and this run has none\n");
    return 1;
  }
  // The bot plays through the scripted source, in a window too.
  hm::input::ScriptedInputSource* bot_hands = nullptr;
  if (line->autoplay && !line->scenario) {
    auto source = hm::app_main::make_bot_input();
    bot_hands = source.get();
    devices.input = std::move(source);
  }

  // Before the World: the World's shutdown (in its destructor too) commits the store.
  const std::unique_ptr<hm::prefs::PreferenceStore> store = hm::app_main::open_preferences(*line);
  hm::engine::World world;
  world.set_headless(window == nullptr);
  world.random().set_seed(line->seed);
  world.set_scene_provider(&scenes);
  hm::app_main::install_systems(world, *store, std::move(devices));
  // The same command must give the same picture, so a run that saves one waits for its bakes.
  if (line->screenshot) {
    if (auto* drawing = world.find_system<hm::render::RenderSystem>()) drawing->set_wait_for_bakes(true);
  }
  if (line->scenario) {
    const int result = hm::scenario::run_scenario(world, &scenes, *line->scenario, line->frame_time);
    world.shutdown();
    return result;
  }
  // The game cannot start without its first scene: say so and stop, in a window too.
  if (!world.load_scene_now(line->scene)) {
    std::fprintf(stderr, "hollowmarch: the start scene '%s' cannot be loaded (the log above says why)\n",
                 line->scene.c_str());
    world.shutdown();
    return 2;
  }
  int result = 0;
  if (bot_hands != nullptr) {
    result = hm::app_main::run_autoplay(world, window.get(), *line, *bot_hands);
  } else if (window != nullptr) {
    result = hm::app_main::run_windowed(world, *window, *line);
  } else {
    hm::app_main::run_headless(world, *line);
  }
  if (bot_hands == nullptr && line->frames) hm::app_main::log_run_end(world);
  world.shutdown();
  return result;
}
