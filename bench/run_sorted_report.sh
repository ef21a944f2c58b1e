#!/usr/bin/env bash
# qv2's column report sorted on two keys (City, then Code descending) with subtotals at every
# City and a grand total over 32,000 records (every 100th marked for deletion), printed to a
# disk file, end to end as one process, side by side in one run with GNU sort piped into awk
# producing the same report from the fixed-width data file:
#   fold -b -w 92 SORTB.QV | LC_ALL=C sort -k City,f -k Code,fr | LC_ALL=C awk -f sorted_report.awk
# (fold turns the 92-byte records into lines). Also timed: sort | awk alone on the records
# split into lines beforehand. The outputs are compared byte for byte. Prints the medians of
# the runs (default 7, or $1) and the ratios; target: qv2 takes no longer than the pipeline.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_lib.sh
top=$(pwd)
runs=${1:-7}
build_bench sorted_report_bench
awk_program="$top/bench/sorted_report.awk"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$driver" generate 32000 >/dev/null
record=92  # 91 bytes of fields and the deletion flag
[ $(( $(stat -c %s SORTB.QV) % record )) = 0 ] || { echo "SORTB.QV is not in $record-byte records" >&2; exit 1; }
fold -b -w "$record" SORTB.QV > LINES.TXT

# City is bytes 46-60 of a record, Code bytes 86-91; both compared upper-cased, as qv2 does.
tab=$'\t'  # no tab in the data: each line is one field
keys=(-t "$tab" -k1.46,1.60f -k1.86,1.91fr)
qv2_report() { "$driver" print; }
gnu_pipeline() {
  fold -b -w "$record" SORTB.QV | LC_ALL=C sort "${keys[@]}" | LC_ALL=C awk -f "$awk_program" > GNU.TXT
}
gnu_lines() { LC_ALL=C sort "${keys[@]}" LINES.TXT | LC_ALL=C awk -f "$awk_program" > GNU2.TXT; }


for _ in $(seq "$runs"); do
  rm -f QV2.TXT GNU.TXT GNU2.TXT
  time_us qv2 qv2_report
  time_us gnu gnu_pipeline
  time_us gnu_lines gnu_lines
done
[ ! -e POINT.Q_V ] && [ ! -e SCR.Q_V ] || { echo "the sort files were left behind" >&2; exit 1; }
if ! cmp -s QV2.TXT GNU.TXT || ! cmp -s QV2.TXT GNU2.TXT; then
  echo "the reports differ:" >&2; cmp QV2.TXT GNU.TXT >&2 || true; exit 1
fi

echo "32,000 records, $(stat -c %s SORTB.QV) bytes; report of $(wc -l < QV2.TXT) lines," \
     "$(wc -c < QV2.TXT) bytes, identical; medians of $runs runs"
echo "  awk: $(readlink -f "$(command -v awk)"), $(sort --version | head -1)"
awk -v q="$(median < qv2.times)" -v g="$(median < gnu.times)" -v l="$(median < gnu_lines.times)" 'BEGIN {
  printf "  %-52s %8.1f ms\n", "qv2: report, sort on 2 keys, subtotals, total", q / 1000
  printf "  %-52s %8.1f ms   qv2/this %.2f\n", "fold | GNU sort | awk, from SORTB.QV", g / 1000, q / g
  printf "  %-52s %8.1f ms   qv2/this %.2f\n", "GNU sort | awk, from the records as lines", l / 1000, q / l
}'
echo "  (below 1: qv2 is faster)"
