#!/usr/bin/env bash
# The screen builder, a tabular screen and the printed definition in qv1 in tmux (80 x 25): one
# field placed and a line of text typed on the data-entry screen, the field listed on tabular
# screen 1, the definition printed, then "Save file"; the saved files are checked.
# Usage: screen_builder_e2e_test.sh /path/to/qv1
set -u
qv1=$(readlink -f "$1")
work=$(mktemp -d)
sock="qvbuild$$"
failures=0
esc_delay_ms=25
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT
u16_at() { od -An -tu2 -j"$2" -N2 "$work/$1" | tr -d ' '; }
u8_at() { od -An -tu1 -j"$2" -N1 "$work/$1" | tr -d ' '; }
bytes_at() { tail -c +"$(($2 + 1))" "$work/$1" | head -c "$3"; }

start_program "PATH=/usr/bin:/bin ESCDELAY=$esc_delay_ms QV_PRINTER='$work/printed.txt' '$qv1'"
wait_for "Utilities" || fail "main menu not shown"
keys s
wait_for "Name of file to create" || fail "no name prompt"
keys shop Enter
wait_for "Rename file" || fail "the setup menu not shown after the name"

# Field 1: ITEM, Character of 10.
keys f
wait_for "to create field definition" || fail "no field definition list"
keys Enter
wait_for "Field 1 " || fail "no form for field 1"
keys ITEM Enter 10 Enter
escape_until "to create field definition" || fail "the list did not come back after field 1"
escape_until "Rename file" || fail "the setup menu did not come back after the list"

# Build screen: ITEM placed at row 4, column 4, then "Hello" typed at row 7, column 2.
keys b
wait_for "Add field" || fail "no builder menu"
keys a
wait_for "Add Field" || fail "no field list for Add field"
keys Enter
wait_for "Position cursor" || fail "no cursor prompt"
keys Down Down Right Right Enter
wait_for "Confirm (Y/N)" || fail "no confirmation"
keys y
wait_for "Text entry" || fail "the builder menu did not come back"
screen | sed -n 4p | grep -qF "ITEM:" || fail "the label is not on row 4"
keys t
wait_for "Text Entry" || fail "no text entry"
keys Down Down Down Down Down Hello
escape_until "Remove line" || fail "the builder menu did not come back after text entry"
screen | sed -n 7p | grep -qF "Hello" || fail "the text is not on row 7"
escape_until "Rename file" || fail "the setup menu did not come back after the builder"

# Tabular screen 1: ITEM added.
keys t
wait_for "Tabular screen 1" || fail "no tabular screen"
keys a
wait_for "Select field" || fail "no field choice on the tabular screen"
keys Enter
wait_for "Switch" || fail "the tabular menu did not come back"
escape_until "Rename file" || fail "the setup menu did not come back after the tabular screen"

# The printed definition, then the save.
keys p
wait_for_file "$work/printed.txt" || fail "nothing printed"
wait_for "Rename file" || fail "the setup menu did not come back after printing"
head -1 "$work/printed.txt" | grep -q "^File: shop" || fail "printout begins: $(head -1 "$work/printed.txt")"
grep -qF " 1 ITEM ( 10) " "$work/printed.txt" || fail "field 1 not printed"
keys s
wait_for_file "$work/SHOPZ" || fail "the forms file was not written"
wait_for "Rename file" || fail "the setup menu did not come back after the save"
escape_until "Utilities" || fail "leaving setup did not restart to the main menu"

# The label at row 4, column 4 (324); the screen text flag 99 and its file; field 1 listed on
# tabular screen 1 in the key index header.
sed -n 2p "$work/SHOPX" | grep -q '^10,"","","ITEM",1,0,324,' || fail "field line: $(sed -n 2p "$work/SHOPX")"
head -1 "$work/SHOPX" | grep -q ',99'$'\r''$' || fail "header line: $(head -1 "$work/SHOPX")"
[ "$(stat -c %s "$work/SHOPV")" = 1680 ] || fail "screen text file is not 1680 bytes"
[ "$(bytes_at SHOPV 401 5)" = "Hello" ] || fail "screen text holds [$(bytes_at SHOPV 400 7)] at line 6"
[ "$(u8_at SHOPA 98)" = 1 ] && [ "$(u8_at SHOPA 99)" = 0 ] || fail "tabular screen 1 does not list field 1 alone"

keys Escape
check_ended 0 "Esc on the main menu"
finish "screen builder"
