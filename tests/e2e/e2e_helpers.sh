# Helpers of the end-to-end tests, sourced by each script after it has set `sock` (the name of
# its tmux server), `work` (its temporary folder) and `failures=0`. The program runs in the
# pane of the tmux session "e2e"; the server is started with no configuration file.
#
# Nothing here sleeps for a fixed time: every step waits until the screen (or a file) shows
# what it waits for, polling up to 10 s. A program started with start_program leaves its exit
# status, the terminal's settings after it and its standard error in the folder $records, and
# check_ended fails the test on a wrong status or a sanitizer report.

records=$(mktemp -d)
sock_base=$sock
starts=0

tm() { tmux -L "$sock" -f /dev/null "$@"; }
# Keys sent to the program as tmux names them (Enter, Escape, F2, Down, text).
keys() { tm send-keys -t e2e "$@"; }
screen() { tm capture-pane -p -t e2e; }
# The screen without the clock (row 25, columns 1-11), which changes by itself every second.
screen_but_clock() { screen 2>/dev/null | sed '25s/^.\{0,11\}//'; }
# Counts a failure and shows the screen it happened on.
fail() { echo "FAIL: $*"; failures=$((failures + 1)); screen | sed 's/^/    | /'; }

# Runs a check (a command and its arguments) until it holds: up to 10 s.
poll() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}
shows() { screen 2>/dev/null | grep -qF -- "$1"; }
not_shows() { ! shows "$1"; }
# True when the screen but the clock differs from $1 and shows the text $2.
changed_and_shows() { [ "$(screen_but_clock)" != "$1" ] && shows "$2"; }
# True when the output of a command (the arguments after $1) differs from $1.
output_differs() {
  local before=$1
  shift
  [ "$("$@")" != "$before" ]
}

# Waits until the screen shows the text.
wait_for() { poll shows "$1"; }
# Waits until the screen no longer shows the text.
wait_gone() { poll not_shows "$1"; }
# Waits until the file exists and is not empty.
wait_for_file() { poll test -s "$1"; }
# Waits until the output of a command (the arguments after $1) differs from $1, taken before.
wait_output_changes() { poll output_differs "$@"; }

# Types keys, then waits until the screen has changed and shows the text: the program has taken
# the keys and answered, even when the text was on the screen before them.
#   keys_until TEXT KEY...
keys_until() {
  local text=$1 before
  shift
  before=$(screen_but_clock)
  tm send-keys -t e2e "$@"
  poll changed_and_shows "$before" "$text"
}
# Esc, then the wait until the screen has changed and shows the text. A key sent sooner could
# reach the program within its Esc delay and be read with the Esc as one Alt + key.
escape_until() { keys_until "$1" Escape; }

# Starts a shell command in the pane, in the folder $work, with its standard error going to
# $records/stderr; once it has ended, the terminal's settings go to $records/stty and its exit
# status to $records/status. Each start has a tmux server of its own, so that a server still
# going down cannot swallow the next session.
start_program() {
  tm kill-server 2>/dev/null
  starts=$((starts + 1))
  sock="$sock_base-$starts"
  rm -f "$records/status" "$records/stty" "$records/stderr"
  tm new-session -d -s e2e -x 80 -y 25 \
    "cd '$work' && { $1; } 2> '$records/stderr'; s=\$?; stty -a > '$records/stty'; echo \$s > '$records/status'; sleep 60"
  tm set-option -g escape-time 10 >/dev/null
}
# After the program has ended: its exit status is $1, it reported no sanitizer finding, and the
# terminal is back in its usual mode. $2 names the moment.
check_ended() {
  wait_for_file "$records/status" || { fail "the program did not end ($2)"; return; }
  local status
  status=$(cat "$records/status")
  [ "$status" = "$1" ] || fail "exit status $status, not $1 ($2)$(standard_error)"
  grep -qE 'Sanitizer|runtime error' "$records/stderr" 2>/dev/null &&
    fail "a sanitizer report ($2)$(standard_error)"
  grep -qE '(^| )icanon( |$)' "$records/stty" && grep -qE '(^| )echo( |$)' "$records/stty" ||
    fail "the terminal was left raw ($2): $(grep -oE -- '-?(icanon|echo) ' "$records/stty" | tr -d '\n')"
}
standard_error() {
  [ -s "$records/stderr" ] && printf '\n    standard error:\n%s' "$(head -40 "$records/stderr" | sed 's/^/    ! /')"
}

cleanup() { tm kill-server 2>/dev/null; rm -rf "$work" "$records"; }
# The last line of a script: its verdict and exit status. $1 names what was tested.
finish() {
  if [ "$failures" -eq 0 ]; then echo "$1 end-to-end: all passed"; exit 0; fi
  echo "$1 end-to-end: $failures failed"
  exit 1
}
