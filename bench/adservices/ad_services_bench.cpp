// A windowed frame while an ad covers the screen: the banner strip and the full-screen placeholder
// with its countdown, laid out by the ad services' GUI pass and drawn by the UI system, and the
// services' clocks advanced. Target: a steady frame allocates nothing (an allocation fails it).

#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "platform/adservices/ad_services_system.h"
#include "platform/adservices/windowed_interstitial_service.h"
#include "platform/adservices/windowed_video_ad_service.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_system.h"

namespace hm::adservices {
namespace {

void BM_AdPlaceholderFrame(benchmark::State& state) {
  engine::World world;
  InterstitialSettings settings;
  settings.show_seconds = 1.0e9f;  // stays up for the whole run
  auto interstitial = std::make_unique<WindowedInterstitialService>(settings);
  WindowedInterstitialService& service = *interstitial;
  world.add_system<AdServicesSystem>(std::move(interstitial), std::make_unique<WindowedVideoAdService>());
  world.add_system<ui::UiSystem>();
  service.load_top_banner();
  service.request();
  service.show();
  for (int i = 0; i < 3; ++i) world.step(1.0f / 60.0f);

  bench::AllocationCount allocations(state);
  for (auto _ : state) world.step(1.0f / 60.0f);
  allocations.report();
}
BENCHMARK(BM_AdPlaceholderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::adservices

BENCHMARK_MAIN();
