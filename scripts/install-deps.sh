#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when some are missing and we are root.
set -euo pipefail
# clang-14 and its runtime libraries (libFuzzer, the sanitizers) build the fuzz targets.
needed=(cmake g++ ninja-build libncurses-dev libgtest-dev libbenchmark-dev tmux clang-14
        libclang-rt-14-dev)
missing=()
for p in "${needed[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]} (run this script as root to install them)" >&2
  exit 1
fi
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
