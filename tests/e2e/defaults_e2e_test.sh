#!/usr/bin/env bash
# The Defaults of the real qv1 in tmux: colours and the desktop changed, saved to QV.CFG, and
# the main menu drawn in them when qv1 starts again.
# Usage: defaults_e2e_test.sh /path/to/qv1
set -u
qv1=$(readlink -f "$1")
work=$(mktemp -d)
sock="dfle2e$$"
failures=0
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT

start() { start_program "env PATH=/usr/bin:/bin '$qv1'"; }
# Row 2 of the screen (the desktop's first row inside its frame), with its colour escapes.
desktop_row() { tm capture-pane -p -e -t e2e -S 1 -E 1; }
# An SGR parameter among the escapes of a text: "93" as in ESC[93m or ESC[1;93;41m.
has_sgr() { printf '%s' "$1" | grep -qE $'\e\\[([0-9;]*;)?'"$2"'(;[0-9;]*)?m'; }

# 1. A first start, no QV.CFG: the built-in light shade desktop.
start
wait_for "Setup a new data file" || fail "main menu not shown"
screen | sed -n 2p | grep -qF "░" || fail "the first desktop is not the light shade"

# 2. Defaults: Background once (light to medium shade), then the colours: normal text 14
#    (yellow) on normal background 4 (red).
keys_until "Safeguard" D || fail "Defaults menu not shown"
keys_until "▒" B || fail "Background did not step to the medium shade"
keys_until "Color choices" C || fail "colour screen not shown"
keys_until "Color choices" Enter || fail "no pointer for normal text"
for _ in $(seq 14); do tm send-keys -t e2e Down; done
keys_until "Change colors" Enter || fail "normal text not taken"
keys_until "Change colors" Down Enter || fail "no pointer for the normal background"
tm send-keys -t e2e Down Down Down Down
keys_until "Change colors" Enter || fail "normal background not taken"
escape_until "Safeguard" || fail "Esc=exit did not return to the Defaults menu"
escape_until "Save changes?" || fail "no save question"
keys_until "Setup a new data file" Y || fail "main menu not shown after the save"
[ -s "$work/QV.CFG" ] || fail "QV.CFG not written"
tm send-keys -t e2e Escape
check_ended 0 "Esc after the save"

# 3. qv1 again: the main menu over the new desktop in yellow on red.
start
wait_for "Setup a new data file" || fail "main menu not shown after the restart"
screen | sed -n 2p | grep -qF "▒" || fail "the saved desktop character is not used"
row=$(desktop_row)
has_sgr "$row" 93 || fail "the desktop is not drawn in yellow: $(printf '%q' "$row")"
has_sgr "$row" 41 || fail "the desktop is not drawn on red: $(printf '%q' "$row")"
tm send-keys -t e2e Escape
check_ended 0 "Esc after the restart"

finish defaults
