#!/usr/bin/env bash
# "Export file" driven through qv1's screens in tmux (80 x 25) on the demo database: Order
# (sorted on Name) comma delimited, All in fixed length, and a Search in the Microsoft Word
# merge format; the temporary sort files are gone afterwards.
# Usage: export_e2e_test.sh /path/to/qv1 /path/to/make_demo_database /path/to/scripts/demo_data
set -u
qv1=$(readlink -f "$1")
builder=$(readlink -f "$2")
data=$(readlink -f "$3")
work=$(mktemp -d)
sock="qvexport$$"
failures=0
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT

(cd "$work" && "$builder" "$data/CUSTX" "$data/customers.csv") >/dev/null || fail "demo database not built"

start_program "PATH=/usr/bin:/bin '$qv1'"
wait_for "Utilities" || fail "main menu not shown"

# The format menu, the source and new-file prompts, all fields with F3, then the record choice.
export_start() {  # $1 format hot key, $2 new file
  keys_until "Export File" e || fail "the export format menu not shown"
  keys_until "Existing data file" "$1" || fail "no source prompt"
  keys_until "Name of new file" cust Enter || fail "no new-file prompt"
  keys_until "F3 to select ALL" "$2" Enter || fail "no field list"
  keys_until "Confirm (Y/N)" F3 || fail "no confirmation"
  keys_until "Selection criteria" Enter || fail "no record choice"
}
export_end() {  # after the writing: ENTER, then the main menu
  wait_for "Copying" || fail "no Copying window"
  keys_until "Utilities" Enter || fail "no restart to the main menu"
  [ -e "$work/POINT.Q_V" ] || [ -e "$work/SCR.Q_V" ] && fail "sort files left behind"
}

# Order on Name, comma delimited.
export_start 5 byname
keys_until "Select sort field" o || fail "no sort field prompt"
tm send-keys -t e2e Enter
export_end
[ "$(wc -l < "$work/byname")" = 300 ] || fail "BYNAME has $(wc -l < "$work/byname") lines, not 300"
sorted=$(cut -c1-25 "$work/byname" | tr -d '"' | LC_ALL=C sort -f | head -1)
[ "$(head -1 "$work/byname" | cut -c1-25 | tr -d '"')" = "$sorted" ] || fail "BYNAME does not start with the first name"

# All, fixed length: 226 bytes a record, no line ends.
export_start 3 fixed
tm send-keys -t e2e a
export_end
[ "$(stat -c %s "$work/fixed")" = $((300 * 226)) ] || fail "FIXED is $(stat -c %s "$work/fixed") bytes"

# Search State equal to OR, Microsoft Word merge: the header and the Oregon customers.
export_start 8 oregon
keys_until "Select search field" s || fail "no search field prompt"
keys_until "Search type" Down Down Enter || fail "no Search type menu"
keys_until "Search for:" e || fail "no Search for prompt"
keys_until "Done" or Enter || fail "no continuation menu"
tm send-keys -t e2e d
export_end
head -1 "$work/oregon" | grep -qF '"Name","Company","Address","City","State"' || fail "no header line"
[ "$(grep -c ',"OR",' "$work/oregon")" -gt 0 ] || fail "no Oregon customer exported"
[ "$(grep -vc ',"OR",' "$work/oregon")" = 1 ] || fail "OREGON holds other states"

tm send-keys -t e2e Escape
check_ended 0 "Esc on the main menu"

finish export
