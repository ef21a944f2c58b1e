#!/usr/bin/env bash
# Builds the print report benchmark (Release), prints the medians of five repetitions of qv2
# and of awk formatting the same 32,000 records, and checks that the two reports are the same
# bytes. Target: qv2 takes no longer than awk.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QV_BENCH_BUILD:-build-bench}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=ON >/dev/null
cmake --build "$build" --target print_report_bench
echo "awk: $(readlink -f "$(command -v awk)")"
QV_PRINT_BENCH_DIR="$folder" QV_PRINT_BENCH_AWK="$PWD/bench/column_report.awk" \
  "$build/bench/print_report_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true | grep -E "^(Run on|BM_.*_median|-|Benchmark)"
if cmp -s "$folder/QV2.TXT" "$folder/AWK.TXT"; then
  echo "same report: $(wc -l < "$folder/QV2.TXT") lines, $(wc -c < "$folder/QV2.TXT") bytes"
else
  echo "the reports differ:"; cmp "$folder/QV2.TXT" "$folder/AWK.TXT" || true
  exit 1
fi
