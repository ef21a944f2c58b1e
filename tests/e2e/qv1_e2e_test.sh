#!/usr/bin/env bash
# Drives the real qv1 in tmux (80 x 25) as a person would and reads the screen back.
# Usage: qv1_e2e_test.sh /path/to/qv1
set -u
qv1=$(readlink -f "$1")
work=$(mktemp -d)
run=0
sock="qv1e2e$$-0"
failures=0
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT

# Starts qv1 in the work folder with an environment, recording its exit status and then the
# terminal's settings once it has ended. Each start has a tmux server of its own, so a server
# still going down cannot swallow the next session.
start() {
  tm kill-server 2>/dev/null
  run=$((run + 1))
  sock="qv1e2e$$-$run"
  rm -f "$work/status" "$work/stty"
  tm new-session -d -s e2e -x 80 -y 25 \
    "cd '$work' && env $1 '$qv1' $2; s=\$?; stty -a > '$work/stty'; echo \$s > '$work/status'; sleep 30"
  tm set-option -g escape-time 10 >/dev/null
}
bar_row_style() {  # the colour escapes in front of an item's text
  tm capture-pane -p -e -t e2e | grep -F -- "$1" | head -1 | sed 's/[A-Za-z ].*//' | head -c 40
}

# 1. The menu shows, the bar moves, Esc ends qv1 with status 0 when there is no qv.
start "PATH=/usr/bin:/bin" ""
wait_for "Utilities" || fail "menu title not shown"
wait_for "Setup a new data file" || fail "first item not shown"
screen | grep -qF "Esc=exit utilities" || fail "last item not shown"
before=$(tm capture-pane -p -e -t e2e | grep -F "Check file for duplicates")
tm send-keys -t e2e Down
sleep 0.3
after=$(tm capture-pane -p -e -t e2e | grep -F "Check file for duplicates")
[ "$before" != "$after" ] || fail "Down did not move the bar onto item 2"
tm send-keys -t e2e Escape
wait_for_file "$work/status" || fail "qv1 did not end after Esc"
[ "$(cat "$work/status" 2>/dev/null)" = "0" ] || fail "exit status $(cat "$work/status" 2>/dev/null), not 0"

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
wait_for_file "$work/status" || fail "qv1 did not end after resize and Esc"

# 4. A QV.CFG that cannot be read (a folder): the error is reported, then qv1 ends with
#    status 1 and the terminal in its usual mode.
mkdir "$work/QV.CFG"
start "PATH=/usr/bin:/bin" ""
wait_for "Error 75" || fail "an unreadable QV.CFG was not reported as Error 75"
tm send-keys -t e2e Enter
wait_for_file "$work/status" || fail "qv1 did not end after a failed start"
[ "$(cat "$work/status" 2>/dev/null)" = "1" ] || fail "exit status $(cat "$work/status" 2>/dev/null) after a failed start, not 1"
grep -qE '(^| )icanon( |$)' "$work/stty" && grep -qE '(^| )echo( |$)' "$work/stty" ||
  fail "the terminal was left raw after a failed start"
rmdir "$work/QV.CFG"

finish qv1
