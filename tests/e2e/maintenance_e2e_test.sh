#!/usr/bin/env bash
# The maintenance commands driven through qv1's screens in tmux (80 x 25) on the demo
# database: "Use existing format" into a new database, "File recover" exchanging the files,
# "Reorganize a data file" saving all fields under a new name, and "Check file for duplicates"
# marking the customers whose state came before.
# Usage: maintenance_e2e_test.sh /path/to/qv1 /path/to/make_demo_database /path/to/scripts/demo_data
set -u
qv1=$(readlink -f "$1")
builder=$(readlink -f "$2")
data=$(readlink -f "$3")
work=$(mktemp -d)
sock="qvmaint$$"
failures=0
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT
record_count() { od -An -tu2 -j18 -N2 "$work/$1" | tr -d ' '; }

(cd "$work" && "$builder" "$data/CUSTX" "$data/customers.csv") >/dev/null || fail "demo database not built"
start_program "PATH=/usr/bin:/bin '$qv1'"
wait_for "Utilities" || fail "main menu not shown"

# Use existing format: CUST's layout as NEWC, with a fresh empty index.
keys_until "Existing data file" u || fail "no database prompt for Use existing format"
keys_until "Name of new file" cust Enter || fail "no new-name prompt"
keys_until "Done" newc Enter || fail "Use existing format did not end with Done"
shows "NEWCX" || fail "the copied definition is not listed"
keys_until "Utilities" Enter || fail "no main menu after Use existing format"
cmp -s "$work/CUSTX" "$work/NEWCX" || fail "NEWCX differs from CUSTX"
[ "$(record_count NEWCA)" = 0 ] || fail "NEWCA holds $(record_count NEWCA) records"
[ "$(stat -c %s "$work/NEWC.QV")" = 1000 ] || fail "NEWC.QV is not one record of 1000 blanks"

# File recover in the database's own folder: the old files become CUST.OLD and CUSTA.OLD.
cp "$work/CUST.QV" "$work/before.qv"
keys_until "File recover" f || fail "no database prompt for File recover"
keys_until "Done" cust Enter || fail "File recover did not end with Done"
shows " 0 Unrecoverable records" || fail "no count of unrecoverable records"
keys_until "Utilities" Enter || fail "no main menu after File recover"
cmp -s "$work/before.qv" "$work/CUST.OLD" || fail "CUST.OLD is not the old data file"
[ "$(record_count CUSTA)" = 300 ] || fail "the recovered index holds $(record_count CUSTA) records"

# Reorganize with every field kept, saved as REORG with All: the same records.
keys_until "File to reorganize" r || fail "no source prompt for Reorganize"
keys_until "F3 to select ALL" cust Enter || fail "no field list for Reorganize"
keys_until "Confirm (Y/N)" F3 || fail "no confirmation of the fields"
keys_until "Reorganize File" y || fail "no reorganize menu"
# Its calculated fields and lookup editors, left again without a change.
keys_until "Define" c || fail "no calculated fields menu in Reorganize"
escape_until "Reorganize File" || fail "no reorganize menu after the calculated fields"
keys_until "Define lookup field" l || fail "no lookup editor in Reorganize"
escape_until "Reorganize File" || fail "no reorganize menu after the lookup editor"
keys_until "Selection criteria" s || fail "no record choice after Save file"
keys_until "Name of new file" a || fail "no new-name prompt for Reorganize"
keys_until "Done" reorg Enter || fail "the reorganize copy did not end with Done"
keys_until "Reorganize File" Enter || fail "no reorganize menu after the copy"
escape_until "Utilities" || fail "Esc-exit after a save did not restart"
[ "$(record_count REORGA)" = 300 ] || fail "REORG holds $(record_count REORGA) records"
cmp -s "$work/CUSTX" "$work/REORGX" || fail "REORGX differs from CUSTX"
cmp -s -n $((300 * 227)) "$work/CUST.QV" "$work/REORG.QV" || fail "REORG.QV's records differ from CUST.QV's"

# Check duplicates on State (field 5: Down twice in the two columns): every customer after
# the first of a state is marked.
keys_until "Check duplicates" c || fail "no duplicates menu"
keys_until "Data file to check" f || fail "no data-file prompt"
keys_until "field on which to make comparison" cust Enter || fail "no field list"
keys_until "Done" Down Down Enter || fail "the comparison did not end with Done"
keys_until "Check duplicates" Enter || fail "no duplicates menu after Done"
states=$(python3 -c "import csv,sys; print(len({r[4] for r in csv.reader(open(sys.argv[1]))}))" "$data/customers.csv")
marked=$(python3 - "$work/CUSTX" "$work/CUST.QV" <<'PY'
import sys
data = open(sys.argv[2], 'rb').read()
# A record is the record width (the definition's first value) + 1 long; the flag is its last byte.
width = int(open(sys.argv[1], 'rb').read().split(b',')[0])
print(sum(1 for r in range(300) if data[r * (width + 1) + width] == ord('*')))
PY
)
[ "$marked" = $((300 - states)) ] || fail "$marked records marked, not $((300 - states))"
escape_until "Utilities" || fail "Esc on the duplicates menu did not restart"
tm send-keys -t e2e Escape
check_ended 0 "Esc on the main menu"

finish maintenance
