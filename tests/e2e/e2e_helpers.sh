# Helpers of the end-to-end tests, sourced by each script after it has set `sock` (the name of
# its tmux server), `work` (its temporary folder) and `failures=0`. The program runs in the
# pane of the tmux session "e2e"; the server is started with no configuration file.

tm() { tmux -L "$sock" -f /dev/null "$@"; }
screen() { tm capture-pane -p -t e2e; }
# Counts a failure and shows the screen it happened on.
fail() { echo "FAIL: $*"; failures=$((failures + 1)); screen | sed 's/^/    | /'; }
# Waits until the screen shows the text (up to 5 s).
wait_for() {
  for _ in $(seq 50); do screen 2>/dev/null | grep -qF -- "$1" && return 0; sleep 0.1; done
  return 1
}
# Waits until the file exists and is not empty (up to 5 s).
wait_for_file() {
  for _ in $(seq 50); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
# The last line of a script: its verdict and exit status. $1 names what was tested.
finish() {
  if [ "$failures" -eq 0 ]; then echo "$1 end-to-end: all passed"; exit 0; fi
  echo "$1 end-to-end: $failures failed"
  exit 1
}
