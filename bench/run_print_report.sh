#!/usr/bin/env bash
# Builds the print report benchmark (Release) and prints the median of five repetitions of
# qv2's column report of 32,000 records to a disk file inside the benchmark process, on the
# headless backend: the cost of the print path alone, without process start, terminal or key
# polls. It then checks that the report is the same bytes as awk's (column_report.awk).
# Side by side with awk, sort and sqlite3, every side a whole process and qv2 on a
# pseudo-terminal: bench/pty_print_bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_lib.sh
build_bench print_report_bench
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
QV_PRINT_BENCH_DIR="$folder" "$driver" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true | grep -E "^(Run on|BM_.*_median|-|Benchmark)"
(cd "$folder" && LC_ALL=C awk -v count=32000 -f "$OLDPWD/bench/column_report.awk" BENCH.QV > AWK.TXT)
if cmp -s "$folder/QV2.TXT" "$folder/AWK.TXT"; then
  echo "same report as awk: $(wc -l < "$folder/QV2.TXT") lines, $(wc -c < "$folder/QV2.TXT") bytes"
else
  echo "the reports differ:"; cmp "$folder/QV2.TXT" "$folder/AWK.TXT" || true
  exit 1
fi
