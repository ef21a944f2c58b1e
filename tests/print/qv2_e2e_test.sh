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
sock="qv2e2e$$"
failures=0
source "${BASH_SOURCE%/*}/../e2e/e2e_helpers.sh"
trap cleanup EXIT

# qv2 as the tmux pane runs it: its process id in $records/pid (exec keeps it), and a file-size
# limit (ulimit -f, in blocks) when QV_E2E_LIMIT is set.
cat > "$records/run_qv2" <<RUN
#!/bin/sh
echo \$\$ > '$records/pid'
[ -n "\${QV_E2E_LIMIT:-}" ] && ulimit -f "\$QV_E2E_LIMIT"
exec env PATH=/usr/bin:/bin QV_PRINTER='$work/printer.out' '$qv2' "\$@"
RUN
# Starts qv2 in the work folder with its arguments (start_program records its exit status and
# the terminal's settings once it has ended). The pane's shell outlives a Ctrl-C that ends qv2
# (its trap is a handler, which qv2 does not inherit).
start() {
  rm -f "$records/pid"
  start_program "trap : INT; QV_E2E_LIMIT='${limit:-}' sh '$records/run_qv2' $*"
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
keys_until "Print Report" r || fail "settings screen not shown"
keys_until "Select Field(s) to Print" F2 || fail "field list not shown"
# Name, City, Born, then F2.
keys_until "F3-Test printout" Enter Right Enter Left Down Enter F2 || fail "confirmation line not shown"
keys_until "6  all records" F2 || fail "record selection menu not shown"
keys_until "Go print" 6 || fail "print options not shown"
keys_until "Name for disk file" p || fail "disk file prompt not shown"
# The field holds 8 characters.
keys_until "Print to list.txt" list.txt Enter || fail "disk file not taken"
keys_until "Count: 4" g || fail "the run did not end with Count: 4"
keys_until "Exit printer" Enter || fail "no Print menu after the run"
cmp -s <(sed 's/\r$//' "$work/list.txt") "$expected/e2e_people.txt" ||
  fail "list.txt differs from e2e_people.txt: $(diff <(sed 's/\r$//' "$work/list.txt") "$expected/e2e_people.txt" | head -5)"
[ ! -e "$work/printer.out" ] || fail "the disk job also went to the printer"
tm send-keys -t e2e e
check_ended 0 "after Exit printer"

# 3. The demo database: Name, City and Balance of all 300 customers to a disk file. The date
#    lines of the page headers are today's, so they are compared as a placeholder.
mkdir "$work/demo"
(cd "$work/demo" && "$make_demo" "$demo_data/CUSTX" "$demo_data/customers.csv" >/dev/null) ||
  fail "the demo database was not made"
work="$work/demo"
start CUST
wait_for "Printer" || fail "Print menu not shown for CUST"
keys_until "Print Report" r || fail "settings screen not shown for CUST"
keys_until "Select Field(s) to Print" F2 || fail "field list not shown for CUST"
# Name, City, Balance, then F2.
keys_until "F3-Test printout" Enter Down Right Enter Down Left Down Enter F2 ||
  fail "confirmation line not shown for CUST"
keys_until "6  all records" F2 || fail "record selection menu not shown for CUST"
keys_until "Go print" 6 || fail "print options not shown for CUST"
keys_until "Name for disk file" p || fail "disk file prompt not shown for CUST"
keys_until "Print to cust.txt" cust.txt Enter || fail "disk file not taken for CUST"
keys_until "Count: 300" g || fail "the CUST run did not end with Count: 300"
keys_until "Exit printer" Enter || fail "no Print menu after the CUST run"
tm send-keys -t e2e e
check_ended 0 "after Exit printer (CUST)"
printed_demo() { sed -e 's/\r$//' -e 's/^[0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/MM-DD-YY/' "$work/cust.txt"; }
cmp -s <(printed_demo) "$expected/e2e_demo.txt" ||
  fail "cust.txt differs from e2e_demo.txt: $(diff <(printed_demo) "$expected/e2e_demo.txt" | head -5)"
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
    kill -s "$signal" "$(cat "$records/pid")"
  fi
  check_ended $((128 + $(kill -l "$signal"))) "SIG$signal"
  [ ! -e "$work/POINT.Q_V" ] || fail "SIG$signal left POINT.Q_V"
done

# 6. A database that does not exist: its error is reported, then qv2 ends with status 1.
start NOPE
wait_for "Error 53" || fail "qv2 NOPE did not report Error 53"
tm send-keys -t e2e Enter
check_ended 1 "qv2 NOPE"

# 7. A report defined (Name, City and Born of all records, in slot 2), qv2 started again, and
#    the report printed by its name to a disk file with its stored selection.
start people
wait_for "Printer" || fail "Print menu not shown (define)"
keys_until "Select report to use" d || fail "slot list not shown (define)"
keys_until "Pause between pages" 2 || fail "settings screen not shown (define)"
keys_until "Select Field(s) to Print" F2 || fail "field list not shown (define)"
keys_until "F3-Test printout" Enter Right Enter Left Down Enter F2 ||
  fail "confirmation line not shown (define)"
keys_until "Report Name?" F2 || fail "name prompt not shown (define)"
keys_until "Statistical Summary?" "People by name" Enter || fail "statistics question not shown"
keys_until "6  all records" n || fail "record selection not shown (define)"
keys_until "Exit printer" 6 || fail "no Print menu after the definition"
[ -s "$work/PEOPLE2" ] || fail "no preset file PEOPLE2 after the definition"
tm send-keys -t e2e e
check_ended 0 "after the definition"
start people
wait_for "Printer" || fail "Print menu not shown (print defined report)"
keys_until " 2  People by name" p || fail "the defined report is not listed"
keys_until "Use preset file selection data:  Y" 2 || fail "Print Report screen not shown"
keys_until "Go print" F2 || fail "print options not shown (defined report)"
keys_until "Name for disk file" p || fail "disk file prompt not shown (defined report)"
keys_until "Print to def.txt" def.txt Enter || fail "disk file not taken (defined report)"
keys_until "Count: 4" g || fail "the defined report did not end with Count: 4"
keys_until "Exit printer" Enter || fail "no Print menu after the defined report"
cmp -s <(sed 's/\r$//' "$work/def.txt") "$expected/e2e_defined.txt" ||
  fail "def.txt differs from e2e_defined.txt: $(diff <(sed 's/\r$//' "$work/def.txt") "$expected/e2e_defined.txt" | head -5)"
[ -n "${QV_E2E_KEEP_DEFINED:-}" ] && sed 's/\r$//' "$work/def.txt" > "$QV_E2E_KEEP_DEFINED"
tm send-keys -t e2e e
check_ended 0 "after the defined report"

finish qv2
