#!/usr/bin/env bash
# Forms in the real qv2 in tmux (80 x 25): a form drawn in the designer, named, saved, test
# printed with record 1, cleared without saving, then printed for every record to a disk file.
# Usage: forms_e2e_test.sh /path/to/qv2 /path/to/make_print_database
set -u
qv2=$(readlink -f "$1")
make_database=$(readlink -f "$2")
work=$(mktemp -d)
sock="formse2e$$"
failures=0
source "${BASH_SOURCE%/*}/../e2e/e2e_helpers.sh"
trap cleanup EXIT
# The designer's cursor is on form line $1 (row 1 ends with it: the screen is read without
# trailing blanks).
on_line() { screen 2>/dev/null | head -1 | grep -qE "Line $1\$"; }

(cd "$work" && "$make_database") || { echo "FAIL: the test database was not made"; exit 1; }
start_program "env PATH=/usr/bin:/bin QV_PRINTER='$work/printer.out' '$qv2' people"
wait_for "Printer" || fail "Print menu not shown"

# The database has no forms file: four forms not defined.
keys_until "Design" f || fail "Forms menu not shown"
keys_until "4 Not defined" d || fail "forms list not shown"
keys_until "Design Form" 1 || fail "designer not shown"
keys_until 'To #1 in #2 on #3\' -l 'To #1 in #2 on #3\' || fail "typed text not shown"

# The window follows the cursor down to line 26 (the first line scrolls out) and back.
keys_until "Line 26" $(printf 'Down %.0s' $(seq 25)) || fail "Down did not reach line 26"
shows 'To #1' && fail "line 1 still shown with the cursor on line 26"
tm send-keys -t e2e $(printf 'Up %.0s' $(seq 30))
poll on_line 1 || fail "Up did not come back to line 1"
shows 'To #1 in #2' || fail "line 1 not shown again"

# Name, save, test print with record 1.
keys_until "Type in name of form" F6 || fail "name prompt not shown"
keys_until "Form 1 Letter" Letter Enter || fail "name not shown on row 1"
tm send-keys -t e2e F7
wait_for_file "$work/PEOPLEZ" || fail "F7 did not make the forms file"
[ "$(stat -c %s "$work/PEOPLEZ")" = 21200 ] || fail "forms file of $(stat -c %s "$work/PEOPLEZ") bytes"
cp "$work/PEOPLEZ" "$work/saved"
tm send-keys -t e2e F5
wait_for_file "$work/printer.out" || fail "F5 printed nothing"
poll grep -q "To Adams        in Boston     on 07-04-76" "$work/printer.out" ||
  fail "test print: $(cat -A "$work/printer.out")"

# F8 clears the form in the designer only; Esc leaves the saved form as it was.
keys_until "Form cleared.." F8 || fail "F8 did not clear"
tm send-keys -t e2e Enter
wait_gone "Form cleared.." || fail "the Enter after F8 was not taken"
poll on_line 1 || fail "designer not shown again at line 1 after F8"
shows 'To #1' && fail "the cleared form still shows its text"
escape_until "Esc=cancel" || fail "Esc did not leave the designer"
cmp -s "$work/PEOPLEZ" "$work/saved" || fail "F8 then Esc changed the forms file"

# The form printed for the four live records to a disk file.
keys_until "1 Letter" p || fail "forms list for Print not shown"
keys_until "Print Forms" 1 || fail "record selection not shown"
keys_until "Go print" 6 || fail "print options not shown"
keys_until "Name for disk file" p || fail "disk file prompt not shown"
keys_until "Print to forms.txt" forms.txt Enter || fail "disk file not taken"
keys_until "Count: 4" g || fail "the run did not end with Count: 4"
printf '%s\n' "To Adams        in Boston     on 07-04-76" "To Baker        in Chicago    on 12-25-80" \
  "To Clark        in Denver     on 01-15-65" "To Evans        in Fresno     on 10-31-99" > "$work/expected"
cmp -s <(sed 's/\r$//' "$work/forms.txt") "$work/expected" ||
  fail "forms.txt differs: $(diff <(sed 's/\r$//' "$work/forms.txt") "$work/expected" | head -5)"
keys_until "Exit printer" Enter || fail "no Print menu after the run"
tm send-keys -t e2e e
check_ended 0 "after Exit printer"

finish forms
