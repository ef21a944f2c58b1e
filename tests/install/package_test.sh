#!/usr/bin/env bash
# `cpack -G DEB` from the build folder makes a Debian package that depends on the C library
# and libtinfo, holds qv1, qv2 and their manual pages, and whose programs run once unpacked.
# Usage: package_test.sh CPACK BUILD_DIR
set -u
cpack_command=$1
build=$(readlink -f "$2")
if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb is not installed: not a Debian system, the package is not checked"
  exit 77
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$cpack_command" -G DEB -B "$out" --config "$build/CPackConfig.cmake" > "$out/cpack.log" 2>&1 ||
  { echo "FAIL: cpack failed:"; sed 's/^/    /' "$out/cpack.log"; exit 1; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: not one package: ${debs[*]}"; exit 1; }
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = qv-companions ] || fail "package name $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libtinfo6; do
  grep -qE "(^|, )$library( |,|$)" <<< "$depends" || fail "Depends lacks $library: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $1, $NF}')
for file in usr/bin/qv1 usr/bin/qv2; do
  grep -qE "^-rwxr-xr-x \./$file$" <<< "$contents" || fail "$file is not in the package as a program"
done
# Compressed, as Debian ships manual pages.
for file in usr/share/man/man1/qv1.1.gz usr/share/man/man1/qv2.1.gz; do
  grep -qE "^-rw-r--r-- \./$file$" <<< "$contents" || fail "$file is not in the package"
done

# Unpacked, qv2 runs: without a base name it says how to start it and ends with status 2.
dpkg-deb -x "$deb" "$out/root" || fail "the package does not unpack"
"$out/root/usr/bin/qv2" > /dev/null 2> "$out/usage"
status=$?
[ "$status" = 2 ] && grep -q "usage: qv2" "$out/usage" ||
  fail "the packaged qv2 did not run (status $status): $(cat "$out/usage")"

if [ "$failures" -eq 0 ]; then echo "package: all passed"; exit 0; fi
echo "package: $failures failed"
exit 1
