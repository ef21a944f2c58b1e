#!/usr/bin/env bash
# Builds the key index benchmark (Release) and prints the medians of five repetitions.
# Targets: inserting 32,000 keys <= 100 ms, each walk <= 20 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QV_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=ON >/dev/null
cmake --build "$build" --target key_index_bench
"$build/bench/key_index_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_filter="${1:-.}" | grep -E "^(Run on|BM_.*_median|-|Benchmark)"
