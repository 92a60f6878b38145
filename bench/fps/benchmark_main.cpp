// The fps benchmarks (combat and player files beside this one) share one entry point.

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
