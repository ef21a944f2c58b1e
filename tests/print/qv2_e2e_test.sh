#!/usr/bin/env bash
# Drives the real qv2 in tmux (80 x 25) as a person would and reads the screen back.
# Usage: qv2_e2e_test.sh /path/to/qv2 /path/to/make_print_database /path/to/expected
#                        /path/to/make_demo_database /path/to/demo_data
set -u
qv2=$(readlink -f "$1")
make_database=$(readlink -f "$2")
expected=$(readlink -f "$3")
make_demo=$(readlink -f "$4")
demo_data=$(readlink -f "$5")
work=$(mktemp -d)
work_top=$work
run=0
sock="qv2e2e$$-0"
failures=0
source "${BASH_SOURCE%/*}/../e2e/e2e_helpers.sh"
trap cleanup EXIT

keys() { tm send-keys -t e2e "$@"; sleep 0.2; }
# Types keys, then waits until the screen shows the text.
keys_until() {
  local text=$1
  shift
  tm send-keys -t e2e "$@"
  wait_for "$text"
}
# qv2 as the tmux pane runs it: its process id in $work/pid (exec keeps it), and a file-size
# limit (ulimit -f, in blocks) when QV_E2E_LIMIT is set.
cat > "$work/run_qv2" <<RUN
#!/bin/sh
echo \$\$ > pid
[ -n "\${QV_E2E_LIMIT:-}" ] && ulimit -f "\$QV_E2E_LIMIT"
exec env PATH=/usr/bin:/bin QV_PRINTER='$work/printer.out' '$qv2' "\$@"
RUN
# Starts qv2 in the work folder with its arguments, recording its exit status and then the
# terminal's settings once it has ended. Each start has a tmux server of its own. The pane's
# shell outlives a Ctrl-C that ends qv2 (its trap is a handler, which qv2 does not inherit).
start() {
  tm kill-server 2>/dev/null
  run=$((run + 1))
  sock="qv2e2e$$-$run"
  rm -f "$work/status" "$work/stty" "$work/pid"
  tm new-session -d -s e2e -x 80 -y 25 \
    "cd '$work' && trap : INT; QV_E2E_LIMIT='${limit:-}' sh '$work_top/run_qv2' $*; s=\$?; stty -a > '$work/stty'; echo \$s > '$work/status'; sleep 30"
  tm set-option -g escape-time 10 >/dev/null
}
# After qv2 has ended: its exit status is $1 and the terminal is back in its usual mode.
check_ended() {
  wait_for_file "$work/status" || { fail "qv2 did not end ($2)"; return; }
  [ "$(cat "$work/status")" = "$1" ] || fail "exit status $(cat "$work/status"), not $1 ($2)"
  grep -qE '(^| )icanon( |$)' "$work/stty" && grep -qE '(^| )echo( |$)' "$work/stty" ||
    fail "the terminal was left raw ($2): $(grep -oE -- '-?(icanon|echo) ' "$work/stty" | tr -d '\n')"
}
# From the Print menu: a Report of the first field, "2  sort" on it, up to the sort itself.
sorted_report() {
  keys_until "Print Report" r || fail "settings screen not shown ($1)"
  keys_until "Select Field(s) to Print" F2 || fail "field list not shown ($1)"
  keys_until "F3-Test printout" Enter F2 || fail "confirmation line not shown ($1)"
  keys_until "6  all records" F2 || fail "record selection menu not shown ($1)"
  keys_until "Print subtotals" 2 || fail "subtotal dialog not shown ($1)"
  keys_until "Select Field(s) to sort" F2 || fail "sort field choice not shown ($1)"
  keys_until "Descending" Enter || fail "direction menu not shown ($1)"
  keys_until "Esc=cancel" a F2 || fail "sort confirmation not shown ($1)"
  tm send-keys -t e2e o
}

(cd "$work" && "$make_database") || { echo "FAIL: the test database was not made"; exit 1; }

# 1. Without a base name qv2 says how to start it and ends with status 2.
"$qv2" > /dev/null 2> "$work/usage"
status=$?
[ "$status" = "2" ] || fail "exit status $status without a base name, not 2"
grep -q "usage: qv2" "$work/usage" || fail "no usage message: $(cat "$work/usage")"

# 2. A report of three fields to a disk file, then Exit printer.
start people
wait_for "Printer" || fail "Print menu not shown"
keys r
wait_for "Print Report" || fail "settings screen not shown"
keys F2
wait_for "Select Field(s) to Print" || fail "field list not shown"
keys Enter Right Enter Left Down Enter   # Name, City, Born
keys F2
wait_for "F3-Test printout" || fail "confirmation line not shown"
keys F2
wait_for "6  all records" || fail "record selection menu not shown"
keys 6
wait_for "Go print" || fail "print options not shown"
keys p
wait_for "Name for disk file" || fail "disk file prompt not shown"
keys list.txt Enter   # the field holds 8 characters
wait_for "Print to list.txt" || fail "disk file not taken"
keys g
wait_for "Count: 4" || fail "the run did not end with Count: 4"
keys Enter
wait_for "Exit printer" || fail "no Print menu after the run"
cmp -s <(sed 's/\r$//' "$work/LIST.TXT") "$expected/e2e_people.txt" ||
  fail "LIST.TXT differs from e2e_people.txt: $(diff <(sed 's/\r$//' "$work/LIST.TXT") "$expected/e2e_people.txt" | head -5)"
[ ! -e "$work/printer.out" ] || fail "the disk job also went to the printer"
keys e
wait_for_file "$work/status" || fail "qv2 did not end after Exit printer"
[ "$(cat "$work/status" 2>/dev/null)" = "0" ] || fail "exit status $(cat "$work/status" 2>/dev/null), not 0"

# 3. The demo database: Name, City and Balance of all 300 customers to a disk file. The date
#    lines of the page headers are today's, so they are compared as a placeholder.
mkdir "$work/demo"
(cd "$work/demo" && "$make_demo" "$demo_data/CUSTX" "$demo_data/customers.csv" >/dev/null) ||
  fail "the demo database was not made"
work="$work/demo"
start CUST
wait_for "Printer" || fail "Print menu not shown for CUST"
keys r
wait_for "Print Report" || fail "settings screen not shown for CUST"
keys F2
wait_for "Select Field(s) to Print" || fail "field list not shown for CUST"
keys Enter Down Right Enter Down Left Down Enter   # Name, City, Balance
keys F2
wait_for "F3-Test printout" || fail "confirmation line not shown for CUST"
keys F2
wait_for "6  all records" || fail "record selection menu not shown for CUST"
keys 6
wait_for "Go print" || fail "print options not shown for CUST"
keys p
wait_for "Name for disk file" || fail "disk file prompt not shown for CUST"
keys cust.txt Enter
wait_for "Print to cust.txt" || fail "disk file not taken for CUST"
keys g
wait_for "Count: 300" || fail "the CUST run did not end with Count: 300"
keys Enter
wait_for "Exit printer" || fail "no Print menu after the CUST run"
keys e
wait_for_file "$work/status" || fail "qv2 did not end after Exit printer (CUST)"
printed_demo() { sed -e 's/\r$//' -e 's/^[0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/MM-DD-YY/' "$work/CUST.TXT"; }
cmp -s <(printed_demo) "$expected/e2e_demo.txt" ||
  fail "CUST.TXT differs from e2e_demo.txt: $(diff <(printed_demo) "$expected/e2e_demo.txt" | head -5)"
[ -n "${QV_E2E_KEEP:-}" ] && printed_demo > "$QV_E2E_KEEP"
work=$work_top

# 4. A file-size limit (ulimit -f) makes qv2's writes fail, not end it. A sort that cannot
#    write its pointer file reaches the error trap as a full disk, which deletes the file.
limit=0
start people
wait_for "Printer" || fail "Print menu not shown under a file-size limit"
sorted_report "limit"
wait_for "Error 61" || fail "the sort under a file-size limit did not report Error 61"
keys_until "Exit printer" Enter || fail "no Print menu after the error report"
[ ! -e "$work/POINT.Q_V" ] || fail "the error trap left POINT.Q_V"
tm send-keys -t e2e e
check_ended 0 "after Error 61"

#    A report to a disk file: the write fails, and the write-error dialogue asks.
start people
wait_for "Printer" || fail "Print menu not shown under a file-size limit (disk file)"
keys_until "Select Field(s) to Print" r F2 || fail "field list not shown (disk file)"
keys_until "F3-Test printout" Enter F2 || fail "confirmation line not shown (disk file)"
keys_until "6  all records" F2 || fail "record selection menu not shown (disk file)"
keys_until "Go print" 6 || fail "print options not shown (disk file)"
keys_until "Name for disk file" p || fail "disk file prompt not shown (disk file)"
keys_until "Print to full.txt" full.txt Enter || fail "disk file not taken (disk file)"
keys_until "Printer not ready...retry? Y/N" g || fail "no write-error dialogue under the limit"
keys_until "Exit printer" n || fail "N did not abandon the job"
tm send-keys -t e2e e
check_ended 0 "after the abandoned disk file"
limit=

# 5. A signal that ends qv2 in the middle of a sorted run (here at the print options, after the
#    sort) gives the terminal back and removes the sort file. Ctrl-C is typed; SIGTERM, SIGHUP
#    and SIGPIPE are sent to qv2 itself.
for signal in INT TERM HUP PIPE; do
  start people
  wait_for "Printer" || fail "Print menu not shown (SIG$signal)"
  sorted_report "SIG$signal"
  wait_for "Go print" || fail "print options not shown after the sort (SIG$signal)"
  [ -e "$work/POINT.Q_V" ] || fail "no POINT.Q_V after the sort (SIG$signal)"
  if [ "$signal" = INT ]; then
    tm send-keys -t e2e C-c
  else
    kill -s "$signal" "$(cat "$work/pid")"
  fi
  check_ended $((128 + $(kill -l "$signal"))) "SIG$signal"
  [ ! -e "$work/POINT.Q_V" ] || fail "SIG$signal left POINT.Q_V"
done

# 6. A database that does not exist: its error is reported, then qv2 ends with status 1.
start NOPE
wait_for "Error 53" || fail "qv2 NOPE did not report Error 53"
tm send-keys -t e2e Enter
check_ended 1 "qv2 NOPE"

finish qv2
