#!/usr/bin/env bash
# A mailing label designed in qv1 and printed by qv2, both in tmux (80 x 25) as a person would
# use them: a new database of two fields, its label drawn with "Mailing labels design", saved,
# two records imported; then qv2's "Labels" of type D to a disk file, compared byte for byte.
# Usage: labels_e2e_test.sh /path/to/qv1 /path/to/qv2
set -u
qv1=$(readlink -f "$1")
qv2=$(readlink -f "$2")
work=$(mktemp -d)
sock="qvlabels$$"
failures=0
esc_delay_ms=25
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT

# The picture of definition line 1: the design of a 6-line label, character 3, "Dear " and
# field 1, "in " and field 2, three empty designed lines, and one more line end (6 - 5).
expected_design=$(printf '"\003Dear \001\036in \002\036\036\036\036\036"')
# Each label: the design's lines with the values, each line ended by a blank; field 1 turned
# from "last, first" into "first last", field 2 as stored (12 wide) and a blank after each.
expected_labels() {
  printf 'Dear %s  \r\nin %-12s  \r\n \r\n \r\n \r\n \r\n' "John Smith" Oslo
  printf 'Dear %-20s  \r\nin %-12s  \r\n \r\n \r\n \r\n \r\n' "Jane Doe" Rome
  printf ' \r\nLabel count: 2\r\n \r\n \r\n \r\n \r\n'
}
printf '%s\r\n' '"Smith, John",Oslo' 'Jane Doe,Rome' > "$work/club.csv"

start_program "PATH=/usr/bin:/bin ESCDELAY=$esc_delay_ms '$qv1'"
wait_for "Utilities" || fail "main menu not shown"

# A new database: NAME (20) and CITY (12), both Character fields.
keys s
wait_for "Name of file to create" || fail "no name prompt"
keys club Enter
wait_for "Rename file" || fail "the setup menu not shown after the name"
keys f
wait_for "to create field definition" || fail "no field definition list"
keys Enter
wait_for "Field 1 " || fail "no form for field 1"
keys NAME Enter 20 Enter
escape_until "to create field definition" || fail "the list did not come back after field 1"
keys Down Enter
wait_for "Field 2 " || fail "no form for field 2"
keys CITY Enter 12 Enter
escape_until "to create field definition" || fail "the list did not come back after field 2"
escape_until "Rename file" || fail "the setup menu did not come back after the list"

# The label: 6 lines high, "Dear A#" on its first line, "in B#" on its second, F2.
keys m
wait_for "Select label size (6-48 lines):" || fail "no label size prompt"
keys_until "Design Label" 6 Enter || fail "the design screen not shown"
screen | grep -qF "A_NAME" || fail "field 1 not listed as A_NAME"
screen | grep -qF "B_CITY" || fail "field 2 not listed as B_CITY"
keys_until "Dear A#" "Dear A#" || fail "the typed text not shown"
keys Down Left Left Left Left Left Left Left
keys_until "in B#" "in B#" || fail "the second line not shown"
keys_until "Rename file" F2 || fail "F2 did not return to the setup menu"

# Save, leave, and import the two records.
keys s
wait_for_file "$work/CLUBZ" || fail "the database was not saved"
wait_for "Rename file" || fail "the setup menu did not come back after the save"
escape_until "Utilities" || fail "leaving setup did not restart to the main menu"
[ "$(sed -n 2p "$work/CLUBX" | cut -d, -f2)" = "$expected_design" ] ||
  fail "the label design in CLUBX is $(sed -n 2p "$work/CLUBX" | cut -d, -f2 | od -c | head -3)"
keys i
wait_for "Import File" || fail "the import format menu not shown"
keys c
wait_for "Destination file" || fail "no destination prompt"
keys club Enter
wait_for "Import file " || fail "no source prompt"
keys club.csv Enter
wait_for "Done" || fail "the import did not end with Done"
keys Enter
wait_for "Utilities" || fail "no restart to the main menu after Done"
keys Escape
check_ended 0 "Esc on qv1's main menu"

# qv2: Labels, type D, all records, to the disk file labels.txt.
start_program "PATH=/usr/bin:/bin ESCDELAY=$esc_delay_ms QV_PRINTER='$work/printer.out' '$qv2' club"
wait_for "Printer" || fail "Print menu not shown"
keys_until "Label type (3,4,D)" l || fail "the label settings not shown"
keys Down Down Enter
keys_until " D" D Enter || fail "type D not taken"
keys_until "6  all records" F2 || fail "record selection menu not shown"
keys_until "Go print" 6 || fail "print options not shown"
keys_until "Name for disk file" p || fail "disk file prompt not shown"
keys_until "Print to labels.txt" labels.txt Enter || fail "disk file not taken"
keys_until "Count: 2" g || fail "the run did not end with Count: 2"
keys_until "Exit printer" Enter || fail "no Print menu after the run"
cmp -s <(expected_labels) "$work/labels.txt" ||
  fail "labels.txt differs: $(diff <(expected_labels | od -c) <(od -c "$work/labels.txt") | head -8)"
[ ! -e "$work/printer.out" ] || fail "the disk job also went to the printer"
keys e
check_ended 0 "after Exit printer"

finish labels
