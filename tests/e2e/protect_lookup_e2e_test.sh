#!/usr/bin/env bash
# "Password protect" and "Lookup table" through qv1's screens in tmux (80 x 25) as a person
# would: a password set for one access level of a database and saved into its definition file,
# then a lookup table typed, printed with F2 and saved. The files are checked byte for byte.
# Usage: protect_lookup_e2e_test.sh /path/to/qv1
set -u
qv1=$(readlink -f "$1")
work=$(mktemp -d)
sock="qvprotect$$"
failures=0
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT

# A database of two fields: header, fields 1 and 2, 34 empty field lines.
definition() {
  printf '30,0,32000,0,4,0,2,0\r\n'
  printf '20,"","","NAME",1,0,405,0,0,0,0\r\n'
  printf '10,"","","CITY",1,0,485,0,0,0,0\r\n'
  for _ in $(seq 33); do printf '0,"","","",1,0,0,0,0,0,0\r\n'; done
  printf '0,%s,"","",1,%s,0,0,0,0,0\r\n' "$1" "$2"
}
# Line 36's picture for "Global update" = ABC: 224, then 255 minus each password character.
protected_block() {
  printf '"\340'
  for _ in $(seq 6); do printf '\337'; done
  printf '\276\275\274\337\337\337'
  for _ in $(seq 12); do printf '\337'; done
  printf '"'
}
definition '""' 0 > "$work/CUSTX"
definition "$(protected_block)" 1 > "$work/expected_CUSTX"

start_program "env PATH=/usr/bin:/bin QV_PRINTER='$work/PRINTER.OUT' QV_CHARSET=cp437 '$qv1'"
wait_for "Utilities" || fail "main menu not shown"

# 1. Password protect: master password (none set), the database, "Global update" = abc.
keys_until "Master password:" P || fail "no master password prompt"
keys_until "File to password protect or Esc to Exit" Enter || fail "no database prompt"
keys cust
keys_until "Protect file: cust" Enter || fail "the level screen did not show"
keys Down Down
keys_until "Type in password or Esc to Cancel" Enter || fail "no password prompt"
keys abc
keys_until "ABC" Enter || fail "the password was not shown upper-cased"
escape_until "Save changes?" || fail "Esc did not ask to save"
keys_until "Utilities" y || fail "the save did not restart to the main menu"
cmp -s "$work/CUSTX" "$work/expected_CUSTX" || fail "CUSTX is not as expected: $(cmp "$work/CUSTX" "$work/expected_CUSTX")"

# 2. Lookup table: two entries typed, F2, PgUp to the last page, then saved.
keys_until "Input item" L || fail "the lookup table did not show"
keys zeta Enter Last Down xy
keys_until "XY " Enter || fail "the second input item was not upper-cased"
keys Ex F2
wait_for_file "$work/PRINTER.OUT" || fail "F2 printed nothing"
keys_until " 181 " PPage || fail "PgUp on page 1 did not show entry 181"
escape_until "Save changes?" || fail "Esc did not ask to save the table"
keys_until "Utilities" Enter || fail "the save did not restart to the main menu"
printf ' 2\r\nXY\r\nZETA\r\nEx\r\nLast\r\n' > "$work/expected_LOOKUP.TBL"
cmp -s "$work/LOOKUP.TBL" "$work/expected_LOOKUP.TBL" || fail "LOOKUP.TBL is not as expected: $(od -c "$work/LOOKUP.TBL" | head -5)"
[ "$(sed -n 3p "$work/PRINTER.OUT")" = "$(printf '  1      ZETA                Last\r')" ] ||
  fail "the printout's first entry: $(sed -n 3p "$work/PRINTER.OUT" | od -c | head -3)"
[ "$(wc -l < "$work/PRINTER.OUT")" = 202 ] || fail "the printout has not 202 lines"

keys Escape
check_ended 0 "Esc on the main menu"
finish "password protect and lookup table"
