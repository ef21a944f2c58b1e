#!/usr/bin/env bash
# Keystroke macros and the custom menu in the real qv1, driven in tmux as a person would.
# Usage: macros_e2e_test.sh /path/to/qv1
set -u
qv1=$(readlink -f "$1")
work=$(mktemp -d)
sock="macroe2e$$"
failures=0
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT

# QV.MAC: Shift-F1 chooses "Check file for duplicates" (Down, ENTER); Ctrl-F1 is Esc.
{
  printf '%s\r\n' '<down><ENTER>'
  for _ in $(seq 2 10); do printf '\r\n'; done
  printf '%s\r\n' '<Esc>'
  for _ in $(seq 12 60); do printf '\r\n'; done
} > "$work/QV.MAC"

# 1. Shift-F1 in the main menu opens the duplicates menu; Ctrl-F1 leaves it again.
start_program "PATH=/usr/bin:/bin '$qv1'"
wait_for "Utilities" || fail "main menu not shown"
keys_until "Flag records" S-F1 || fail "Shift-F1 did not open the duplicates menu"
keys_until "Setup a new data file" C-F1 || fail "Ctrl-F1 did not leave the duplicates menu"
tm send-keys -t e2e Escape
check_ended 0 "Esc after the macros"

# 2. A custom menu replaces the main menu; its item types its script: "Leave" (target 11)
#    hands "AB" on to qv.
mkdir -p "$work/bin"
cat > "$work/bin/qv" <<'QV'
#!/bin/sh
echo "keys:$QV_TYPEAHEAD" > handed_over
QV
chmod +x "$work/bin/qv"
printf '%s\r\n' "2 5 20 30 23" "DL" "My menu" "Duplicates" "#" "2" "Leave" "AB" "11" \
  > "$work/QORVALEU.ATO"
start_program "PATH=$work/bin:/usr/bin:/bin '$qv1'"
wait_for "My menu" || fail "custom menu not shown"
shows "Utilities" && fail "the main menu is shown beside the custom one"
tm send-keys -t e2e l
wait_for_file "$work/handed_over" || fail "qv was not started"
check_ended 0 "the custom menu's Leave"
grep -qx "keys:41004200" "$work/handed_over" 2>/dev/null ||
  fail "the script was not handed on: $(cat "$work/handed_over" 2>/dev/null)"

finish macros
