#!/usr/bin/env bash
# Runs every fuzz target for longer than the test command does, for hunting bugs: each one
# SECONDS seconds (default 60) with a random seed, one after the other, starting from its
# committed corpus. New inputs are kept in build-fuzz/fuzz-long/<target>/new (copy the
# interesting ones, minimised, into tests/fuzz/corpus/<target>/), findings in
# build-fuzz/fuzz-long/<target>/artifacts; reproduce one with `<target program> <file>`.
# Builds build-fuzz first when needed. Exits non-zero when any target found something.
# usage: tests/fuzz/run_long.sh [SECONDS] [TARGET-NAME-PART]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
seconds=${1:-60}
only=${2:-}
build="$top/build-fuzz"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DQV_FUZZ=ON >/dev/null
cmake --build "$build" -j 2 >/dev/null
failed=()
while read -r program corpus max_len; do
  name=$(basename "$program")
  case "$name" in *"$only"*) ;; *) continue ;; esac
  work="$build/fuzz-long/$name"
  mkdir -p "$work/new" "$work/artifacts"
  echo "== $name: $seconds s"
  if ! "$program" -artifact_prefix="$work/artifacts/" -max_total_time="$seconds" \
      -timeout=10 -max_len="$max_len" -print_final_stats=1 "$work/new" "$corpus" \
      >"$work/log" 2>&1; then
    failed+=("$name")
    echo "   finding: see $work/log and $work/artifacts/"
  fi
  grep -E "^stat::(number_of_executed_units|new_units_added)" "$work/log" | sed 's/^/   /' || true
done <"$build/tests/fuzz/fuzz_targets.txt"
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]}" >&2
  exit 1
fi
echo "no findings"
