#!/usr/bin/env bash
# A new database made through qv1's screens in tmux (80 x 25) as a person would: "Setup a new
# data file", its name, three field definitions, "Save file"; then a comma-delimited file
# imported into it with "Import file". The files on disk are checked after each step.
# Usage: setup_e2e_test.sh /path/to/qv1
set -u
qv1=$(readlink -f "$1")
work=$(mktemp -d)
sock="qvsetup$$"
failures=0
esc_delay_ms=25
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT

# Bytes of a file: size, a 16-bit little-endian number, a slice.
size_of() { stat -c %s "$work/$1" 2>/dev/null || echo missing; }
u16_at() { od -An -tu2 -j"$2" -N2 "$work/$1" | tr -d ' '; }
bytes_at() { tail -c +"$(($2 + 1))" "$work/$1" | head -c "$3"; }
record_count() { u16_at CLUBA 18; }
# A value stored into a field: left- or right-justified into its width, cut after it.
left() { printf "%-$2.$2s" "$1"; }
right() { printf "%$2.$2s" "$1"; }

# The definition file as it must be saved: header, fields 1 to 3, 33 empty field lines.
# R = 20 + 8 + 8 + 1; the longest name is BALANCE; default screen positions 80n + 325.
expected_definition() {
  printf '36,0,32000,0,7,0,3,0\r\n'
  printf '20,"","","NAME",1,2,405,0,0,0,0\r\n'
  printf '8,"#####.##","","BALANCE",1,0,485,0,0,0,0\r\n'
  printf '8,"","","JOINED",1,-1,565,0,0,0,0\r\n'
  for _ in $(seq 33); do printf '0,"","","",1,0,0,0,0,0,0\r\n'; done
}
record_length=37

# The source: six records, one over two lines, a quoted value with a comma, a blank date and
# a name longer than the field.
printf '%s\r\n' '"Smith, Jr",12.5,07-04-96' 'JONES,1234.56,12-31-99' 'Brown,-3.25,01-15-02' \
  '"A name longer than twenty",7,' 'WHITE' '0,02-29-00' 'green,99999.99,11-11-11' \
  > "$work/club.csv"
# Record n as import stores it: NAME left-justified (not upper-cased: that is data entry's
# rule), BALANCE right-justified, the date as YYMMDD left-justified, a blank deletion flag.
expected_record() {
  case "$1" in
    1) left "Smith, Jr" 20; right 12.5 8; left 960704 8 ;;
    2) left JONES 20; right 1234.56 8; left 991231 8 ;;
    3) left Brown 20; right -3.25 8; left 020115 8 ;;
    4) left "A name longer than twenty" 20; right 7 8; left "" 8 ;;
    5) left WHITE 20; right 0 8; left 000229 8 ;;
    6) left green 20; right 99999.99 8; left 111111 8 ;;
  esac
  printf ' '
}
# The index's root node after the import: six entries in key order (record_key = field 1
# upper-cased in 27 characters), each followed by its record number and a child of 0.
expected_root_keys() {
  printf '%s\n' "A NAME LONGER THAN T 4" "BROWN 3" "GREEN 6" "JONES 2" "SMITH, JR 1" "WHITE 5"
}
root_keys() {
  local entries
  entries=$(od -An -tu1 -j251 -N1 "$work/CLUBA" | tr -d ' ')
  for k in $(seq "$entries"); do
    local at=$((251 + 3 + 31 * (k - 1)))
    echo "$(bytes_at CLUBA "$at" 27 | sed 's/ *$//') $(u16_at CLUBA $((at + 27)))"
  done
}

start_program "PATH=/usr/bin:/bin ESCDELAY=$esc_delay_ms '$qv1'"
wait_for "Utilities" || fail "main menu not shown"

# The name prompt, then the setup menu with the database name at its foot.
keys s
wait_for "Name of file to create" || fail "no name prompt"
keys club Enter
wait_for "Rename file" || fail "the setup menu not shown after the name"
screen | sed -n 24p | grep -qF "club" || fail "the database name not shown on row 24"

# Field 1: NAME, Character of 20, Uppercase (line 12 of the form).
keys f
wait_for "to create field definition" || fail "no field definition list"
keys Enter
wait_for "Field 1 " || fail "no form for field 1"
keys NAME Enter 20 Enter Enter Down Down Down Down Down Down Down Down Y
escape_until "to create field definition" || fail "the list did not come back after field 1"
screen | grep -qE "NAME +20 +Uppercase +0 " || fail "field 1 not listed as an Uppercase field of 20"

# Field 2: BALANCE, Numeric of 8 with 2 places: the type first (line 9), then up to the places.
keys Down Enter
wait_for "Field 2 " || fail "no form for field 2"
keys BALANCE Enter 8 Enter Enter Down Down Down Down Down Y Up Up Up Up Up Up 2
escape_until "to create field definition" || fail "the list did not come back after field 2"
screen | grep -qE "BALANCE +8 +Numeric +2" || fail "field 2 not listed as Numeric 8 with 2 places"

# Field 3: JOINED, a Date: the length follows from the type.
keys Down Down Enter
wait_for "Field 3 " || fail "no form for field 3"
keys JOINED Enter Enter Enter Enter Y
escape_until "to create field definition" || fail "the list did not come back after field 3"
screen | grep -qE "JOINED +8 +Date" || fail "field 3 not listed as a Date of 8"

# Back to the setup menu, "Save file", then leave: nothing is unsaved, so no question.
escape_until "Rename file" || fail "the setup menu did not come back after the list"
keys s
wait_for_file "$work/CLUBZ" || fail "the forms file was not written"
wait_for "Rename file" || fail "the setup menu did not come back after the save"
escape_until "Utilities" || fail "leaving setup did not restart to the main menu"
screen | grep -qF "Exit without saving" && fail "asked about unsaved changes after a save"

# The saved file set.
files=$(cd "$work" && ls | grep -v '^club.csv$' | tr '\n' ' ')
[ "$files" = "CLUB.QV CLUBA CLUBX CLUBY CLUBZ " ] || fail "files after the save: $files"
cmp -s <(expected_definition) "$work/CLUBX" || fail "definition file CLUBX differs: $(head -4 "$work/CLUBX" | tr '\r\n' '| ')"
[ "$(size_of CLUBA)" = 753 ] || fail "key index is $(size_of CLUBA) bytes, not 3 x 251"
[ "$(record_count)" = 0 ] || fail "new key index holds a record count of $(record_count)"
[ "$(size_of CLUB.QV)" = $((4 * record_length)) ] || fail "new data file is $(size_of CLUB.QV) bytes, not 4 x $record_length"
[ "$(wc -l < "$work/CLUBY")" = 387 ] || fail "report table has $(wc -l < "$work/CLUBY") lines, not 387"
[ "$(grep -c $'\r$' "$work/CLUBY")" = 387 ] || fail "report table lines do not all end in CR LF"
[ "$(size_of CLUBZ)" = 21200 ] || fail "forms file is $(size_of CLUBZ) bytes, not 4 x 5300"
[ -z "$(tr -d ' ' < "$work/CLUBZ")" ] || fail "forms file holds more than blanks"

# "Import file", comma delimited, into the new database from the working folder.
keys i
wait_for "Import File" || fail "the import format menu not shown"
keys c
wait_for "Destination file" || fail "no destination prompt"
keys club Enter
wait_for "Import file " || fail "no source prompt"
keys club.csv Enter
wait_for "Done" || fail "the import did not end with Done"
screen | grep -qE "Copying +6 " || fail "the Copying line does not show 6"
keys Enter
wait_for "Utilities" || fail "no restart to the main menu after Done"

# Six records, numbered 1 to 6 from the start of the data file, which grows past its four
# blank records; the count in the index header; every record in the index under its key.
[ "$(record_count)" = 6 ] || fail "CLUB holds $(record_count) records after the import, not 6"
[ "$(size_of CLUB.QV)" = $((6 * record_length)) ] || fail "data file is $(size_of CLUB.QV) bytes, not 6 x $record_length"
for n in 1 2 3 4 5 6; do
  stored=$(bytes_at CLUB.QV $(((n - 1) * record_length)) "$record_length")
  [ "$stored" = "$(expected_record "$n")" ] || fail "record $n is [$stored], not [$(expected_record "$n")]"
done
[ "$(root_keys)" = "$(expected_root_keys)" ] || fail "index entries: $(root_keys | tr '\n' '|')"
cmp -s <(expected_definition) "$work/CLUBX" || fail "the import changed the definition file"

keys Escape
check_ended 0 "Esc on the main menu"

finish setup
