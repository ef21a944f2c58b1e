#!/usr/bin/env bash
# Builds the layering probes of one library (tests/layering/CMakeLists.txt): the probe of the
# headers it may include must compile; each other probe must fail, and fail because its header
# is not found, not for some other reason.
# Usage: check_layer.sh BUILD_FOLDER LIBRARY ALLOWED_PROBE [FORBIDDEN_PROBE HEADER]...
set -u
build=$1
library=$2
allowed=$3
shift 3
failures=0
checks=0

if out=$(cmake --build "$build" --target "$allowed" 2>&1); then
  echo "ok: $library includes a header of each layer it may use"
else
  echo "FAIL: $library cannot include a header of a layer it may use:"
  printf '%s\n' "$out" | sed 's/^/    | /'
  failures=$((failures + 1))
fi
checks=$((checks + 1))

while [ $# -ge 2 ]; do
  probe=$1
  header=$2
  shift 2
  checks=$((checks + 1))
  if out=$(cmake --build "$build" --target "$probe" 2>&1); then
    echo "FAIL: $library compiles #include \"$header\""
    failures=$((failures + 1))
  elif printf '%s\n' "$out" | grep -qF -e "$header: No such file or directory" \
                                        -e "'$header' file not found"; then
    echo "ok: $library cannot include $header"
  else
    echo "FAIL: the probe of $library including $header failed for another reason:"
    printf '%s\n' "$out" | sed 's/^/    | /'
    failures=$((failures + 1))
  fi
done

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
