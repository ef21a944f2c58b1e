#!/usr/bin/env bash
# Runs one fuzz target over its committed corpus, then on as libFuzzer's options say. New
# inputs go to WORK/new and crash files to WORK/artifacts, never into the corpus. The exit
# status is libFuzzer's: non-zero on any finding (crash, sanitizer report, uncaught exception,
# timeout, out of memory).
# usage: run_target.sh TARGET CORPUS WORK [libFuzzer options]
set -euo pipefail
target=$1 corpus=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/new" "$work/artifacts"
"$target" -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$@" "$work/new" "$corpus"
