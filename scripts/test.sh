#!/usr/bin/env bash
# Builds everything and runs all tests: once as a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then builds the fuzz targets of the file readers with clang and
# runs each briefly over its corpus (tests/fuzz). With QV_WERROR=1 in the environment (as
# .ci/run sets it) every compiler warning is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
jobs=$(nproc)
# Given every time, so that a value cached by an earlier run does not linger.
werror=-DQV_WERROR=OFF
[ "${QV_WERROR:-0}" = 1 ] && werror=-DQV_WERROR=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$werror" >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON "$werror" >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$jobs")
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DQV_FUZZ=ON "$werror" >/dev/null
cmake --build build-fuzz -j "$jobs"
(cd build-fuzz && ctest --output-on-failure -j "$jobs")
