#!/usr/bin/env bash
# Fails when a source of a layer includes a path that climbs out of its folder ("../x.h"):
# such an include would reach past the include roots that hold the layers.
# Usage: no_relative_includes.sh SOURCE_FOLDER LAYER...
set -u
top=$1
shift
hits=$(cd "$top" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*\.\.' \
         --include='*.h' --include='*.cpp' -- "$@")
if [ -n "$hits" ]; then
  echo "FAIL: includes that climb out of their folder:"
  printf '%s\n' "$hits"
  exit 1
fi
echo "ok: no include in $* climbs out of its folder"
