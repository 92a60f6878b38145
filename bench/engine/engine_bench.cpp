// Runtime costs that every frame pays: callback dispatch, searches, sequences and delayed calls.
// Each benchmark reports "allocs/iter"; steady state must show 0 (an allocation fails the benchmark).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"

namespace {

using hm::engine::Component;
using hm::engine::Sequence;
using hm::engine::World;

constexpr int kCount = 10'000;

struct Spinner : Component {
  int counter = 0;
  void update() override { ++counter; }
};

// Overrides no callback, so it serves as filler that a search for another type has to get past.
struct Idle : Component {};

struct Looper : Component {
  int resumes = 0;
  Sequence Loop() {
    // The loop has no exit, so a sequence once started stays waiting for the whole run and each
    // resumption leads straight to the next wait.
    for (;;) {
      co_await hm::engine::next_frame();
      ++resumes;
    }
  }
};

struct Pinger : Component {
  int pings = 0;
  void Ping() { ++pings; }
};

void BM_FrameDispatch(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) world.create_object("spinner").add_component<Spinner>();
  world.step(1.0f / 60.0f);  // first frame: starts
  world.step(1.0f / 60.0f);
  // Counting starts after the objects are made and two frames have run, because creating 10,000
  // objects allocates and would fail the benchmark.
  hm::bench::AllocationCount allocations(state);
  for (auto _ : state) world.step(1.0f / 60.0f);
  allocations.report();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameDispatch);

// The floor: the same number of virtual calls in a plain loop.
void BM_PlainVirtualLoop(benchmark::State& state) {
  World world;
  // Held as base pointers so that each update() goes through a virtual call, as in a dispatched
  // frame; the world itself is never stepped here.
  std::vector<Component*> components;
  for (int i = 0; i < kCount; ++i)
    components.push_back(&world.create_object("spinner").add_component<Spinner>());
  hm::bench::AllocationCount allocations(state);
  for (auto _ : state) {
    for (Component* c : components) c->update();
    // Makes the compiler treat the counters as observed, so it can't merge the increments of
    // successive rounds.
    benchmark::ClobberMemory();
  }
  allocations.report();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

// Creates range(0) objects of another type before the single target. Comparing 0 with 10,000 shows
// whether the search's cost grows with unrelated components.
void BM_FirstOfTypeAmongOthers(benchmark::State& state) {
  World world;
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
    world.create_object("other").add_component<Idle>();
  world.create_object("target").add_component<Spinner>();
  hm::bench::AllocationCount allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(world.find_first_of_type<Spinner>());
  allocations.report();
}
BENCHMARK(BM_FirstOfTypeAmongOthers)->Arg(0)->Arg(kCount);

void BM_ResumeWaitingSequences(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) {
    auto& looper = world.create_object("looper").add_component<Looper>();
    looper.start_sequence(looper.Loop());
  }
  world.step(1.0f / 60.0f);
  hm::bench::AllocationCount allocations(state);
  for (auto _ : state) world.step(1.0f / 60.0f);
  allocations.report();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ResumeWaitingSequences);

void BM_ScheduleAndFireDelayedCalls(benchmark::State& state) {
  // The calls below name their method by the string "Ping", so the operation is registered before
  // the first invoke.
  hm::engine::Registry::instance().component<Pinger>("BenchPinger").operation("Ping", &Pinger::Ping);
  World world;
  std::vector<Pinger*> pingers;
  for (int i = 0; i < kCount; ++i) pingers.push_back(&world.create_object("pinger").add_component<Pinger>());
  // Every pinger schedules before the world steps, so up to kCount calls are pending at once.
  world.delayed_calls().reserve(kCount);
  // One warm-up round so the heap has its capacity.
  for (Pinger* p : pingers) p->invoke("Ping", 0.01f);
  world.step(1.0f / 60.0f);
  world.step(1.0f / 60.0f);
  hm::bench::AllocationCount allocations(state);
  for (auto _ : state) {
    // The 0.01 s delay is shorter than one frame (about 0.0167 s), so the two steps, about 0.033
    // s, carry the clock past it before the next round schedules again.
    for (Pinger* p : pingers) p->invoke("Ping", 0.01f);
    world.step(1.0f / 60.0f);
    world.step(1.0f / 60.0f);
  }
  allocations.report();
  // An item is one call scheduled and fired, so its time includes a share of two frames.
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ScheduleAndFireDelayedCalls);

}  // namespace

BENCHMARK_MAIN();
