#!/usr/bin/env bash
# The demo database built by make_demo_database, then "Import file" driven through qv1's screens
# in tmux (80 x 25): the same CSV comma delimited into it again, and a missing source; a source
# whose name is longer than its cells (birdstrikes.csv), exported again as out.csv.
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

start_program "PATH=/usr/bin:/bin '$qv1'"
wait_for "Utilities" || fail "main menu not shown"
keys_until "Import File" i || fail "the import format menu not shown"
keys_until "Destination file" c || fail "no destination prompt"
keys_until "Import file " cust Enter || fail "no source prompt"
keys_until "Done" cust.csv Enter || fail "the import did not end with Done"
screen | grep -qE "Copying +300 " || fail "the Copying line does not show 300"
[ "$(record_count CUST)" = 600 ] || fail "CUST holds $(record_count CUST) records after the import, not 600"
keys_until "Utilities" Enter || fail "no restart to the main menu after Done"

# A source that does not exist goes back to the format menu without a message.
keys_until "Import File" i || fail "the import format menu not shown again"
keys_until "Destination file" c || fail "no destination prompt again"
keys_until "Import file " cust Enter || fail "no source prompt again"
tm send-keys -t e2e nothere.csv Enter
wait_gone "Destination file" || fail "the prompt window is still open"
wait_for "Select format" || fail "a missing source did not go back to the format menu"
escape_until "Utilities" || fail "Esc on the format menu did not restart"
[ "$(record_count CUST)" = 600 ] || fail "the missing source changed the database"
tm send-keys -t e2e Escape
check_ended 0 "Esc on the main menu"

# Under a file-size limit (ulimit -f 0) the first write of the import fails: the command's own
# handler reports a full disk, and qv1 goes on and ends normally with the terminal restored.
start_program "(ulimit -f 0; PATH=/usr/bin:/bin exec '$qv1')"
wait_for "Utilities" || fail "main menu not shown under a file-size limit"
tm send-keys -t e2e i c cust Enter cust.csv Enter
wait_for "Error 61" || fail "the import under a file-size limit did not report Error 61"
keys_until "Select format" Enter || fail "no format menu after the error report"
escape_until "Utilities" || fail "Esc on the format menu did not restart (limit)"
tm send-keys -t e2e Escape
check_ended 0 "Esc on the main menu under a file-size limit"
[ "$(record_count CUST)" = 600 ] || fail "the failed import changed the record count"

# Names longer than their cells scroll inside them: the rows come in from birdstrikes.csv and
# go out comma delimited to out.csv, a name with an extension.
cp "$work/CUST.CSV" "$work/birdstrikes.csv"
start_program "PATH=/usr/bin:/bin '$qv1'"
wait_for "Utilities" || fail "main menu not shown (long names)"
keys_until "Import File" i || fail "the import format menu not shown (long names)"
keys_until "Destination file" c || fail "no destination prompt (long names)"
keys_until "Import file " cust Enter || fail "no source prompt (long names)"
keys_until "Done" birdstrikes.csv Enter || fail "birdstrikes.csv was not imported"
[ "$(record_count CUST)" = 900 ] || fail "CUST holds $(record_count CUST) records after birdstrikes.csv, not 900"
keys_until "Utilities" Enter || fail "no main menu after importing birdstrikes.csv"
keys_until "Export File" e || fail "the export format menu not shown"
keys_until "Existing data file" 5 || fail "no export source prompt"
keys_until "Name of new file" cust Enter || fail "no new-file prompt"
keys_until "F3 to select ALL" out.csv Enter || fail "out.csv was refused"
keys_until "Confirm (Y/N)" F3 || fail "no export confirmation"
keys_until "Selection criteria" Enter || fail "no record choice"
tm send-keys -t e2e a
wait_for "Copying" || fail "no Copying window for out.csv"
keys_until "Utilities" Enter || fail "no main menu after the export"
[ -f "$work/out.csv" ] || fail "out.csv not written"
[ "$(wc -l < "$work/out.csv")" = 900 ] || fail "out.csv has $(wc -l < "$work/out.csv") lines, not 900"
[ "$(tail -n 300 "$work/out.csv" | md5sum)" = "$(head -n 300 "$work/out.csv" | md5sum)" ] ||
  fail "the rows from birdstrikes.csv differ from the first import's"
tm send-keys -t e2e Escape
check_ended 0 "Esc on the main menu (long names)"

finish import
