// The main menu scene from assets/ while its three promotion downloads hang on a silent loopback
// server: the UI pass, the feeds' waiting sequences and the network step. Target: a steady frame
// allocates nothing on the main thread.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ads/ChartboostManager.h"
#include "ads/ads_types.h"
#include "ads/jsonParsing.h"
#include "allocation_counter.h"
#include "main/game_setup.h"
#include "net/loopback_server.h"
#include "platform/adservices/ad_services_system.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/net/http_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "ui/game_ui_types.h"

namespace hm::game {
namespace {

using namespace std::chrono_literals;

void BM_MainMenuFrameWithDownloadsInFlight(benchmark::State& state) {
  engine::Log::set_stderr_enabled(false);
  engine::AssetCache::instance().set_root(HM_ASSETS_DIR);
  app_main::register_all_types(engine::Registry::instance());
  hm::testing::LoopbackServer server;
  for (const char* path : {"/house-ad.txt", "/links.txt", "/icon.png", "/banner.png"}) {
    server.reply(path, hm::testing::LoopbackReply::slow("late", 120s));
  }

  prefs::PreferenceStore store;
  const prefs::CurrentStoreScope store_scope{store};
  engine::SceneCatalog scenes;
  engine::World world;
  world.set_scene_provider(&scenes);
  world.add_system<input::InputSystem>(std::make_unique<input::ScriptedInputSource>());
  world.add_system<net::HttpSystem>();
  world.add_system<adservices::AdServicesSystem>(adservices::open_interstitial_service(true),
                                                 adservices::open_video_ad_service(true));
  world.add_system<ui::UiSystem>();
  if (!world.load_scene_now("MainMenu")) {
    state.SkipWithError("the MainMenu scene did not load");
    return;
  }
  auto* banner = world.find_first_of_type<ChartboostManager>();
  auto* strip = world.find_first_of_type<jsonParsing>();
  if (banner == nullptr || strip == nullptr) {
    state.SkipWithError("the MainMenu scene has no promotion feeds");
    return;
  }
  banner->serverlink = server.url("/house-ad.txt");
  banner->ChartboostImageLink = server.url("/banner.png");
  strip->ServerUrlForLinks = server.url("/links.txt");
  strip->GameImagesURLs = {server.url("/icon.png")};
  // Until the server holds every request (the banner's file and picture, the strip's list twice and
  // its icon twice), so that only the main thread can allocate while measured.
  const auto requests = [&] {
    return server.hits("/house-ad.txt") + server.hits("/banner.png") + server.hits("/links.txt") +
           server.hits("/icon.png");
  };
  const auto give_up = std::chrono::steady_clock::now() + 5s;
  while (requests() < 6 && std::chrono::steady_clock::now() < give_up) {
    world.step(1.0f / 60.0f);
    std::this_thread::sleep_for(1ms);
  }
  for (int i = 0; i < 30; ++i) world.step(1.0f / 60.0f);
  if (requests() < 6 || net::HttpSystem::current()->client().in_flight() != 6) {
    state.SkipWithError("the downloads are not all in flight");
    return;
  }

  bench::AllocationCount allocations(state);
  for (auto _ : state) world.step(1.0f / 60.0f);
  allocations.report();
  state.counters["downloads"] = static_cast<double>(net::HttpSystem::current()->client().in_flight());
}
BENCHMARK(BM_MainMenuFrameWithDownloadsInFlight)->MinTime(0.5);

}  // namespace
}  // namespace hm::game
