# Shared by the benchmark scripts (sourced from the repository's top folder).

# Builds targets in Release (folder $QV_BENCH_BUILD, default build-bench), at most two
# compilers at once (QV_BENCH_JOBS), and sets `build_dir` to the build folder.
build_bench_targets() {
  local build=${QV_BENCH_BUILD:-build-bench}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=ON >/dev/null
  cmake --build "$build" -j "${QV_BENCH_JOBS:-2}" --target "$@" >/dev/null
  build_dir="$(cd "$build" && pwd)"
}

# Builds a benchmark target and sets `driver` to the program.
build_bench() {
  build_bench_targets "$1"
  driver="$build_dir/bench/$1"
}

# Installs a Debian package for a comparison tool when it is missing and we are root.
need_tool() {  # $1: command, $2: package
  command -v "$1" >/dev/null && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "$(basename "$0") needs $1 (run it as root to install it)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$2" >/dev/null
}

now_us() { echo $(( $(date +%s%N) / 1000 )); }
# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Two lines of a side-by-side result: ours and theirs, the medians of NAME.times in the current
# folder in ms, and the ratio ours / theirs. $1 our label, $2 our NAME, $3 their label, $4 theirs.
report_pair() {
  awk -v a="$(median < "$2.times")" -v b="$(median < "$4.times")" -v la="$1" -v lb="$3" 'BEGIN {
    printf "  %-46s %8.1f ms\n", la, a / 1000
    printf "  %-46s %8.1f ms   ratio %.2f\n", lb, b / 1000, a / b
  }'
}
# Runs a command and appends its time in microseconds to NAME.times.
time_us() {  # $1: name of the times file; the rest: the command
  local out=$1; shift
  local t0; t0=$(now_us)
  "$@" >/dev/null
  echo $(( $(now_us) - t0 )) >> "$out.times"
}
