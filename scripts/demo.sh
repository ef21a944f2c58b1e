#!/usr/bin/env bash
# Builds qv1 and starts it in a demo working folder, so that the files it writes stay there.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "$(nproc)" --target qv1
demo="$top/demo"
mkdir -p "$demo"
cd "$demo"
exec "$top/build/utilities/qv1" "$@"
