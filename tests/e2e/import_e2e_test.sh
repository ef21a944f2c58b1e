#!/usr/bin/env bash
# The demo database built by make_demo_database, then "Import file" driven through qv1's screens
# in tmux (80 x 25): the same CSV comma delimited into it again, and a missing source.
# Usage: import_e2e_test.sh /path/to/qv1 /path/to/make_demo_database /path/to/scripts/demo_data
set -u
qv1=$(readlink -f "$1")
builder=$(readlink -f "$2")
data=$(readlink -f "$3")
work=$(mktemp -d)
sock="qvimport$$"
failures=0
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT
# Record count of a database: the 16-bit value at offset 18 of its key index.
record_count() { od -An -tu2 -j18 -N2 "$work/$1A" | tr -d ' '; }

(cd "$work" && "$builder" "$data/CUSTX" "$data/customers.csv") >/dev/null || fail "demo database not built"
[ "$(record_count CUST)" = 300 ] || fail "demo database holds $(record_count CUST) records, not 300"
(cd "$work" && "$builder" "$data/CUSTX" "$data/customers.csv") >/dev/null
[ "$(record_count CUST)" = 300 ] || fail "a second build changed the demo database"

tm new-session -d -s e2e -x 80 -y 25 "cd '$work' && PATH=/usr/bin:/bin '$qv1'; sleep 30"
tm set-option -g escape-time 10 >/dev/null
wait_for "Utilities" || fail "main menu not shown"
tm send-keys -t e2e i
wait_for "Import File" || fail "the import format menu not shown"
tm send-keys -t e2e c
wait_for "Destination file" || fail "no destination prompt"
tm send-keys -t e2e cust Enter
wait_for "Import file " || fail "no source prompt"
tm send-keys -t e2e cust.csv Enter
wait_for "Done" || fail "the import did not end with Done"
screen | grep -qE "Copying +300 " || fail "the Copying line does not show 300"
[ "$(record_count CUST)" = 600 ] || fail "CUST holds $(record_count CUST) records after the import, not 600"
tm send-keys -t e2e Enter
wait_for "Utilities" || fail "no restart to the main menu after Done"

# A source that does not exist goes back to the format menu without a message.
tm send-keys -t e2e i c cust Enter nothere.csv Enter
sleep 0.5
wait_for "Select format" || fail "a missing source did not go back to the format menu"
screen | grep -qF "Destination file" && fail "the prompt window is still open"
tm send-keys -t e2e Escape
wait_for "Utilities" || fail "Esc on the format menu did not restart"
[ "$(record_count CUST)" = 600 ] || fail "the missing source changed the database"

# Under a file-size limit (ulimit -f 0) the first write of the import fails: the command's own
# handler reports a full disk, and qv1 goes on and ends normally with the terminal restored.
tm kill-server 2>/dev/null
sock="qvimport$$-limit"
tm new-session -d -s e2e -x 80 -y 25 \
  "cd '$work' && (ulimit -f 0; PATH=/usr/bin:/bin exec '$qv1'); s=\$?; stty -a > stty.txt; echo \$s > status; sleep 30"
tm set-option -g escape-time 10 >/dev/null
wait_for "Utilities" || fail "main menu not shown under a file-size limit"
tm send-keys -t e2e i c cust Enter cust.csv Enter
wait_for "Error 61" || fail "the import under a file-size limit did not report Error 61"
tm send-keys -t e2e Enter
wait_for "Select format" || fail "no format menu after the error report"
tm send-keys -t e2e Escape
wait_for "Utilities" || fail "Esc on the format menu did not restart (limit)"
tm send-keys -t e2e Escape
wait_for_file "$work/status" || fail "qv1 did not end under a file-size limit"
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/status" 2>/dev/null), not 0"
grep -qE '(^| )icanon( |$)' "$work/stty.txt" && grep -qE '(^| )echo( |$)' "$work/stty.txt" ||
  fail "the terminal was left raw: $(grep -oE -- '-?(icanon|echo) ' "$work/stty.txt" | tr -d '\n')"
[ "$(record_count CUST)" = 600 ] || fail "the failed import changed the record count"

finish import
