// The preference store on the hot path and at the end of a frame.
//
// Targets: get and set of an existing key touch no disk and allocate nothing; a frame with no change
// costs next to nothing; a commit of 1 or 30 changed keys is one SQLite transaction. Every benchmark
// reports "allocs/iter"; the hot-path ones fail if it is not 0.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "platform/engine/log.h"
#include "platform/prefs/preference_store.h"

namespace hm::prefs {
namespace {

constexpr int kKeys = 200;  // about the number of keys a long-played save holds

std::vector<std::string> make_keys() {
  std::vector<std::string> keys;
  keys.reserve(kKeys);
  for (int i = 0; i < kKeys; ++i) keys.push_back("Unlockchapter" + std::to_string(i));
  return keys;
}

void fill(PreferenceStore& store, const std::vector<std::string>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i % 4 == 0) {
      store.set_float(keys[i], static_cast<float>(i));
    } else {
      store.set_int(keys[i], static_cast<int>(i));
    }
  }
  store.commit();
}

// A file in a fresh temporary folder, removed afterwards.
class BenchFile {
 public:
  BenchFile() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("hm_prefs_bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
             "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
  }
  ~BenchFile() { std::filesystem::remove_all(path_); }
  std::filesystem::path file() const { return path_ / "preferences.sqlite"; }

 private:
  std::filesystem::path path_;
};

// ================================================================================================
// Hot path: file-backed store, existing keys (the store behaves the same in memory)
// ================================================================================================

void BM_GetIntExisting(benchmark::State& state) {
  const BenchFile bench_file;
  PreferenceStore store(bench_file.file());
  const std::vector<std::string> keys = make_keys();
  fill(store, keys);
  const std::string_view key = keys[kKeys / 2 + 1];
  bench::AllocationCount allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(store.get_int(key, -1));
  allocations.report();
}
BENCHMARK(BM_GetIntExisting);

void BM_GetFloatByLiteral(benchmark::State& state) {
  const BenchFile bench_file;
  PreferenceStore store(bench_file.file());
  fill(store, make_keys());
  bench::AllocationCount allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(store.get_float("Unlockchapter100", -1.0f));
  allocations.report();
}
BENCHMARK(BM_GetFloatByLiteral);

void BM_GetMissingKey(benchmark::State& state) {
  const BenchFile bench_file;
  PreferenceStore store(bench_file.file());
  fill(store, make_keys());
  bench::AllocationCount allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(store.get_int("XpS_T_M_Value", 100));
  allocations.report();
}
BENCHMARK(BM_GetMissingKey);

void BM_SetIntExisting(benchmark::State& state) {
  const BenchFile bench_file;
  PreferenceStore store(bench_file.file());
  const std::vector<std::string> keys = make_keys();
  fill(store, keys);
  const std::string_view key = keys[kKeys / 2 + 1];
  int value = 0;
  bench::AllocationCount allocations(state);
  for (auto _ : state) store.set_int(key, ++value);  // a new value every time: a real change
  allocations.report();
  store.delete_all();  // keep the tear-down commit out of the numbers' way
}
BENCHMARK(BM_SetIntExisting);

// Set, then commit, of a whole spread of keys in the same frame: marking many keys changed allocates
// nothing either.
void BM_SetManyExistingKeys(benchmark::State& state) {
  const BenchFile bench_file;
  PreferenceStore store(bench_file.file());
  const std::vector<std::string> keys = make_keys();
  fill(store, keys);
  int value = 0;
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) store.set_int(key, value);
  }
  allocations.report();
  state.SetItemsProcessed(state.iterations() * kKeys);
  store.delete_all();
}
BENCHMARK(BM_SetManyExistingKeys);

// ================================================================================================
// End of frame
// ================================================================================================

void BM_CommitNoChange(benchmark::State& state) {
  const BenchFile bench_file;
  PreferenceStore store(bench_file.file());
  fill(store, make_keys());
  bench::AllocationCount allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(store.commit());
  allocations.report();
}
BENCHMARK(BM_CommitNoChange);

// One frame: `changed` keys get new values, then the end-of-frame commit writes them to the file.
void BM_CommitChangedKeys(benchmark::State& state) {
  const BenchFile bench_file;
  PreferenceStore store(bench_file.file());
  const std::vector<std::string> keys = make_keys();
  fill(store, keys);
  const auto changed = static_cast<std::size_t>(state.range(0));
  int value = 0;
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    ++value;
    for (std::size_t i = 0; i < changed; ++i) store.set_int(keys[i * 5], value);
    if (store.commit() != CommitResult::written) state.SkipWithError("the commit failed");
  }
  allocations.report();
}
BENCHMARK(BM_CommitChangedKeys)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::prefs

int main(int argc, char** argv) {
  hm::engine::Log::set_stderr_enabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
