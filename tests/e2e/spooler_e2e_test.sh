#!/usr/bin/env bash
# Printing through the system spooler: qv2 in tmux with QV_PRINTER="|lp" and a stand-in `lp`
# on the PATH that stores each job it receives. A report arrives whole, byte for byte as the
# same report printed to a file, once per job; an `lp` that fails, or is not there, is
# reported as the printer's error and never as a finished job.
# Usage: spooler_e2e_test.sh /path/to/qv2 /path/to/make_print_database
set -u
qv2=$(readlink -f "$1")
make_database=$(readlink -f "$2")
work=$(mktemp -d)
sock="qvspool$$"
failures=0
source "${BASH_SOURCE%/*}/e2e_helpers.sh"
trap cleanup EXIT

spool="$work/spool"
mkdir -p "$spool" "$work/bin"
# The stand-in lp. $work/lp_mode says how it behaves: "ok" stores the job (after a pause, so
# that qv2 must wait for it to finish), "fail" reads the whole job and then fails, as lp does
# when the spooler refuses it, and "fail-now" fails without reading anything, as lp does when
# there is no printer to send to.
cat > "$work/bin/lp" <<LP
#!/bin/sh
mode=\$(cat '$work/lp_mode')
[ "\$mode" = fail-now ] && exit 1
sleep 0.3  # a slow spooler: qv2 must wait for the job to be taken
cat > '$spool/job.'\$\$
echo "\$*" > '$spool/args.'\$\$
[ "\$mode" = fail ] && { mv '$spool/job.'\$\$ '$spool/failed.'\$\$; exit 1; }
exit 0
LP
chmod +x "$work/bin/lp"
jobs_stored() { find "$spool" -name 'job.*' | wc -l; }

# Report of Name, City and Born over all records to the printer, up to "Go print".
report_to_printer() {
  keys_until "Print Report" r || fail "settings screen not shown ($1)"
  keys_until "Select Field(s) to Print" F2 || fail "field list not shown ($1)"
  keys_until "F3-Test printout" Enter Right Enter Left Down Enter F2 ||
    fail "confirmation line not shown ($1)"
  keys_until "6  all records" F2 || fail "record selection menu not shown ($1)"
  keys_until "Print to LPT1:" 6 || fail "print options to the printer not shown ($1)"
}

(cd "$work" && "$make_database") || { echo "FAIL: the test database was not made"; exit 1; }

# 1. The reference: the report printed to a file as the printer.
start_program "env PATH=/usr/bin:/bin QV_PRINTER='$work/reference.prn' '$qv2' people"
wait_for "Printer" || fail "Print menu not shown (reference)"
report_to_printer reference
keys_until "Count: 4" g || fail "the reference run did not end with Count: 4"
keys_until "Exit printer" Enter || fail "no Print menu after the reference run"
tm send-keys -t e2e e
check_ended 0 "after the reference run"
[ -s "$work/reference.prn" ] || fail "the reference report was not printed"

# 2. Two jobs through the spooler in one session: each arrives whole, in a job of its own.
echo ok > "$work/lp_mode"
start_program "env PATH='$work/bin':/usr/bin:/bin QV_PRINTER='|lp' '$qv2' people"
wait_for "Printer" || fail "Print menu not shown (spooler)"
for job in 1 2; do
  report_to_printer "job $job"
  keys_until "Count: 4" g || fail "job $job did not end with Count: 4"
  [ "$(jobs_stored)" = "$job" ] || fail "after job $job the spooler holds $(jobs_stored) jobs"
  keys_until "Exit printer" Enter || fail "no Print menu after job $job"
done
for stored in "$spool"/job.*; do
  cmp -s "$stored" "$work/reference.prn" ||
    fail "a spooled job differs from the report printed to a file: $(cmp "$stored" "$work/reference.prn" 2>&1)"
done
for args in "$spool"/args.*; do
  [ "$(cat "$args")" = "" ] || fail "lp was given arguments: $(cat "$args")"
done

# 3. An lp that reads the job and fails: the printer's error, no Count, the menu after Enter.
echo fail > "$work/lp_mode"
report_to_printer "failing lp"
keys_until "Error 25" g || fail "a failing lp was not reported as Error 25"
not_shows "Count:" || fail "a failing lp was reported as a finished job"
[ -n "$(find "$spool" -name 'failed.*')" ] || fail "the failing lp was not given the job"
keys_until "Exit printer" Enter || fail "no Print menu after the failing lp"

# 4. An lp that fails at once, before reading: the printer's error (Error 25, or the
#    write-error dialogue when its end is seen while the job is written; N gives up).
echo fail-now > "$work/lp_mode"
report_to_printer "lp failing at once"
tm send-keys -t e2e g
poll shows "Error 25" || poll shows "Printer not ready...retry? Y/N" ||
  fail "an lp failing at once was not reported"
not_shows "Count:" || fail "an lp failing at once was reported as a finished job"
if shows "Printer not ready"; then
  keys_until "Exit printer" n || fail "N did not give up the job"
else
  keys_until "Exit printer" Enter || fail "no Print menu after the lp failing at once"
fi

# 5. No lp on the PATH: the printer is not there.
mv "$work/bin/lp" "$work/bin/lp.off"
report_to_printer "no lp"
keys_until "Error 25" g || fail "a missing lp was not reported as Error 25"
keys_until "Exit printer" Enter || fail "no Print menu after the missing lp"
tm send-keys -t e2e e
check_ended 0 "after the spooler jobs"
[ "$(jobs_stored)" = 2 ] || fail "the spooler holds $(jobs_stored) jobs, not the 2 that succeeded"

finish spooler
