#!/usr/bin/env bash
# Builds the whole release preset (game, tests, benchmarks) and runs every benchmark program once,
# briefly, so that each stays buildable and its hot paths stay allocation-free: a benchmark that ends
# in an error (an allocation on a hot path is one) fails the script. Extra arguments go to every benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh release
cmake --build --preset release
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
failed=()
for bench in build/release/bench/bench_*; do
  [ -x "$bench" ] || continue
  name=$(basename "$bench")
  echo "bench: $name"
  # Google Benchmark exits 0 when a benchmark skips with an error, so its JSON report is read instead.
  if ! "$bench" --benchmark_min_time=0.01 --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@" ||
    grep -q '"error_occurred": true' "$results/$name.json"; then
    grep -h '"error_message"' "$results/$name.json" || true
    failed+=("$name")
  fi
done
if ((${#failed[@]})); then
  echo "bench: failed: ${failed[*]}"
  exit 1
fi
echo "bench: every benchmark ran without an error"
