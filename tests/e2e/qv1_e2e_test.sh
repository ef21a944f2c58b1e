#!/usr/bin/env bash
# Drives the real qv1 in tmux (80 x 25) as a person would and reads the screen back.
# Usage: qv1_e2e_test.sh /path/to/qv1
set -u
qv1=$(readlink -f "$1")
work=$(mktemp -d)
sock="qv1e2e$$"
failures=0
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT

# Starts qv1 in the work folder with an environment and arguments (start_program records its
# exit status and the terminal's settings once it has ended).
start() { start_program "env $1 '$qv1' $2"; }
styled_row() {  # the row of the screen that shows the text, with its colour escapes
  tm capture-pane -p -e -t e2e | grep -F -- "$1"
}

# 1. The menu shows, the bar moves, Esc ends qv1 with status 0 when there is no qv.
start "PATH=/usr/bin:/bin" ""
wait_for "Utilities" || fail "menu title not shown"
wait_for "Setup a new data file" || fail "first item not shown"
screen | grep -qF "Esc=exit utilities" || fail "last item not shown"
before=$(styled_row "Check file for duplicates")
tm send-keys -t e2e Down
wait_output_changes "$before" styled_row "Check file for duplicates" ||
  fail "Down did not move the bar onto item 2"
tm send-keys -t e2e Escape
check_ended 0 "Esc on the main menu"

# 2. With a qv on the PATH, leaving starts it with qv1's command line and the waiting keys.
mkdir -p "$work/bin"
cat > "$work/bin/qv" <<'QV'
#!/bin/sh
echo "args:$*" > handed_over
echo "keys:$QV_TYPEAHEAD" >> handed_over
QV
chmod +x "$work/bin/qv"
# Esc is waiting when qv1 starts (handed over by a previous program), then "A" and F2.
start "PATH=$work/bin:/usr/bin:/bin QV_TYPEAHEAD=1B004100003C" "ONE two"
wait_for_file "$work/handed_over" || fail "qv was not started"
check_ended 0 "qv started in qv1's place"
grep -qx "args:ONE two" "$work/handed_over" 2>/dev/null || fail "command line not handed on: $(cat "$work/handed_over" 2>/dev/null)"
grep -qx "keys:4100003C" "$work/handed_over" 2>/dev/null || fail "type-ahead not handed on: $(cat "$work/handed_over" 2>/dev/null)"

# 3. A terminal smaller than 80 x 25 asks to be enlarged; resizing shows the menu.
start "PATH=/usr/bin:/bin" ""
wait_for "Utilities" || fail "menu not shown before resize"
tm resize-window -t e2e -x 60 -y 20
wait_for "enlarge" || fail "no request to enlarge a small terminal"
tm resize-window -t e2e -x 80 -y 25
wait_for "Utilities" || fail "menu not redrawn after resize"
tm send-keys -t e2e Escape
check_ended 0 "Esc after the resize"

# 4. A QV.CFG that cannot be read (a folder): the error is reported, then qv1 ends with
#    status 1 and the terminal in its usual mode.
mkdir "$work/QV.CFG"
start "PATH=/usr/bin:/bin" ""
wait_for "Error 75" || fail "an unreadable QV.CFG was not reported as Error 75"
tm send-keys -t e2e Enter
check_ended 1 "a failed start"
rmdir "$work/QV.CFG"

finish qv1
