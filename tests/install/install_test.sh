#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: qv1 and qv2 side by side in bin/, their manual
# pages in share/man/man1/. The installed programs run in tmux (80 x 25) to their menus, and
# leaving each starts the `qv` placed beside them with its command line.
# Usage: install_test.sh CMAKE BUILD_DIR /path/to/make_print_database /path/to/qv1 /path/to/qv2
# (the last two: the programs in the build tree, which are also side by side).
set -u
cmake_command=$1
build=$(readlink -f "$2")
make_database=$(readlink -f "$3")
work=$(mktemp -d)
sock="qvinstall$$"
failures=0
source "${BASH_SOURCE%/*}/../e2e/e2e_helpers.sh"
trap cleanup EXIT

[ "$(dirname "$(readlink -f "$4")")" = "$(dirname "$(readlink -f "$5")")" ] ||
  fail "qv1 and qv2 are built into different folders: $4, $5"

prefix="$work/prefix"
"$cmake_command" --install "$build" --prefix "$prefix" > "$records/install.log" 2>&1 ||
  { echo "FAIL: cmake --install failed:"; sed 's/^/    /' "$records/install.log"; exit 1; }
for file in bin/qv1 bin/qv2; do
  [ -x "$prefix/$file" ] || fail "$file was not installed as a program"
done
for file in share/man/man1/qv1.1 share/man/man1/qv2.1; do
  [ -s "$prefix/$file" ] || fail "$file was not installed"
done
if command -v man >/dev/null; then
  MANPATH="$prefix/share/man" man -w qv2 2>/dev/null | grep -qF "$prefix/share/man/man1/qv2.1" ||
    fail "man does not find the installed qv2 page under the prefix"
fi

# A qv beside the installed programs, which records how it was started.
cat > "$prefix/bin/qv" <<'QV'
#!/bin/sh
echo "args:$*" > handed_over
QV
chmod +x "$prefix/bin/qv"

# qv1 to its Utilities menu; Esc leaves to qv. Only the system folders are on the PATH, so
# the qv that starts is the one beside qv1.
start_program "PATH=/usr/bin:/bin '$prefix/bin/qv1'"
wait_for "Utilities" || fail "the installed qv1 did not show its menu"
wait_for "Setup a new data file" || fail "the installed qv1 did not show its first item"
tm send-keys -t e2e Escape
wait_for_file "$work/handed_over" || fail "leaving qv1 did not start the qv beside it"
check_ended 0 "qv1 left to qv"
grep -qx "args:" "$work/handed_over" 2>/dev/null ||
  fail "qv1 handed on a command line it was not given: $(cat "$work/handed_over" 2>/dev/null)"
rm -f "$work/handed_over"

# qv2 on a database to its Printer menu; "Exit printer" leaves to qv with the base name.
(cd "$work" && "$make_database") || fail "the test database was not made"
start_program "PATH=/usr/bin:/bin '$prefix/bin/qv2' people"
wait_for "Printer" || fail "the installed qv2 did not show its menu"
tm send-keys -t e2e e
wait_for_file "$work/handed_over" || fail "Exit printer did not start the qv beside qv2"
check_ended 0 "qv2 left to qv"
grep -qx "args:people" "$work/handed_over" 2>/dev/null ||
  fail "qv2 did not hand on its command line: $(cat "$work/handed_over" 2>/dev/null)"

finish install
