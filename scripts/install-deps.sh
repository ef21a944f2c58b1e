#!/usr/bin/env bash
# Installs the Debian packages that one use of the project needs, when some are missing.
#
#   bash scripts/install-deps.sh run     the programs' run-time libraries
#   bash scripts/install-deps.sh build   run, and what building qv1 and qv2 needs
#   bash scripts/install-deps.sh test    build, and the tests: GoogleTest, tmux, clang for the
#                                        fuzz targets, groff and dpkg-dev for the manual pages
#                                        and the package (scripts/test.sh asks for this)
#   bash scripts/install-deps.sh bench   build, and the benchmarks: Google Benchmark and the
#                                        tools they are compared with
#
# Several uses may be named; with none, all of them are meant. As root the missing packages are installed
# with apt-get; otherwise nothing is installed: the missing packages are listed with the
# command that installs them, and the script fails.
set -euo pipefail

run=(libstdc++6 libtinfo6)
# libncurses-dev gives terminfo's header and library: the terminal's colours and key strings.
build=(cmake g++ ninja-build libncurses-dev)
# clang-14 and its run-time libraries (libFuzzer, the sanitizers) build the fuzz targets;
# groff renders the manual pages and dpkg-dev (dpkg-shlibdeps) names the Debian package's
# dependencies, both checked by the tests.
test=(libgtest-dev tmux clang-14 libclang-rt-14-dev groff-base dpkg-dev)
bench=(libbenchmark-dev sqlite3)

me=$(basename "$0")
usage() { sed -n '4,10s/^# \{0,1\}//p' "$0" >&2; exit 2; }

[ $# -gt 0 ] || set -- run build test bench
needed=()
for use in "$@"; do
  case "$use" in
    run) needed+=("${run[@]}") ;;
    build) needed+=("${run[@]}" "${build[@]}") ;;
    test) needed+=("${run[@]}" "${build[@]}" "${test[@]}") ;;
    bench) needed+=("${run[@]}" "${build[@]}" "${bench[@]}") ;;
    *) echo "$me: unknown use \"$use\"" >&2; usage ;;
  esac
done

if ! command -v dpkg-query >/dev/null; then
  echo "$me: not a Debian system, so nothing is checked; $* needs these packages or their" \
       "like: $(printf '%s\n' "${needed[@]}" | sort -u | tr '\n' ' ')" >&2
  exit 0
fi

missing=()
for p in $(printf '%s\n' "${needed[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  {
    echo "$me: $* needs Debian packages that are not installed: ${missing[*]}"
    echo "$me: not running as root, so nothing was installed. Install them with:"
    echo "    sudo apt-get update && sudo apt-get install ${missing[*]}"
  } >&2
  exit 1
fi
echo "$me: installing ${missing[*]}" >&2
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
