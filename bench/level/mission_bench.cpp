// A mission level's per-frame work while the player walks: distance markers on destinations and the
// HUD label, enemy pointers and a cutscene camera turning, mission triggers waiting. Target: a steady
// frame allocates nothing, also while the read-out's number changes.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "level/DistanceIdentifier.h"
#include "level/OffScreenEnemyPointer.h"
#include "level/OnTriggerReaction.h"
#include "level/PlayerReferences.h"
#include "level/cutscene.h"
#include "level/level_types.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/text.h"

namespace hm::game {
namespace {

constexpr int kMarkers = 20;
constexpr int kPointers = 20;
constexpr int kTriggers = 50;

void BM_MissionLevelFrame(benchmark::State& state) {
  register_level_types(engine::Registry::instance());
  prefs::PreferenceStore store;
  const prefs::CurrentStoreScope store_scope{store};
  engine::World world;
  engine::GameObject& player = world.create_object("Player");
  player.set_tag("Player");
  world.create_object("References").add_component<PlayerReferences>().player = &player;

  engine::GameObject& destination = world.create_object("Destination");
  destination.set_tag("DestinationPoint");
  destination.transform().set_position({0.0f, 0.0f, 100.0f});
  engine::GameObject& label = world.create_object("DistanceLabel");
  label.add_component<ui::Text>();
  label.add_component<DistanceIdentifier>();
  for (int i = 0; i < kMarkers; ++i) {
    engine::GameObject& marker = world.create_object("Marker");
    marker.transform().set_position({static_cast<float>(i) * 3.0f, 0.0f, 30.0f});
    marker.add_component<ui::Text>();
    marker.add_component<DistanceIdentifier>().DestinationPoint = true;
  }
  for (int i = 0; i < kPointers; ++i) {
    engine::GameObject& enemy = world.create_object("Zombie");
    enemy.transform().set_position({static_cast<float>(i), 0.0f, -20.0f});
    world.create_object("Pointer").add_component<OffScreenEnemyPointer>().targetEnemy = &enemy;
  }
  world.create_object("CutsceneCamera").add_component<cutscene>().enemy = &player;
  for (int i = 0; i < kTriggers; ++i) world.create_object("Trigger").add_component<OnTriggerReaction>();
  for (int i = 0; i < 240; ++i) world.step(1.0f / 60.0f);  // past the triggers' 3-second call

  bench::AllocationCount allocations(state);
  float z = 0.0f;
  for (auto _ : state) {
    // A walking pace: the whole-unit read-outs change every few frames.
    z += 0.1f;
    if (z > 60.0f) z = 0.0f;
    player.transform().set_position({0.0f, 0.0f, z});
    world.step(1.0f / 60.0f);
  }
  allocations.report();
}
BENCHMARK(BM_MissionLevelFrame);

}  // namespace
}  // namespace hm::game

BENCHMARK_MAIN();
