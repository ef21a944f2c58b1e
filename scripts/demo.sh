#!/usr/bin/env bash
# Builds qv1 and starts it in a demo working folder, so that the files it writes stay there. A
# folder without a database first gets the sample database CUST, imported from
# scripts/demo_data/customers.csv. "demo.sh qv2 CUST" starts the print program on it instead.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/install-deps.sh" build
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
program=qv1
if [ "${1:-}" = "qv2" ]; then program=qv2; shift; fi
cmake --build "$top/build" -j "$(nproc)" --target "$program" make_demo_database
demo="$top/demo"
mkdir -p "$demo"
cd "$demo"
"$top/build/scripts/demo_data/make_demo_database" "$top/scripts/demo_data/CUSTX" \
  "$top/scripts/demo_data/customers.csv"
exec "$top/build/bin/$program" "$@"
