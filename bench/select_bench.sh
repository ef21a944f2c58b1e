#!/usr/bin/env bash
# Sort and export speed, side by side in one run, on 32,000 records of the demo layout
# (scripts/demo_data/CUSTX: 9 fields, 227-byte records):
#   - the utilities program's sort on Name (one key) and the print program's sort on State,
#     City and Balance descending (three keys), each writing POINT.Q_V, against GNU sort
#     (LC_ALL=C) of the same records as fixed-width lines with the same keys, upper-cased
#     comparison (-f) as ours, output to a file;
#   - "Export file" of all records, comma delimited, against sqlite3 writing the same table
#     (imported from the same CSV beforehand) as CSV.
# Each run is one whole process, timed from here; prints the medians of the runs (default 7,
# or $1) and the ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_lib.sh
top=$(pwd)
need_tool sqlite3 sqlite3
runs=${1:-7}
build_bench select_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$driver" generate "$top/scripts/demo_data/CUSTX" "$top/scripts/demo_data/customers.csv" 32000 \
  >/dev/null
sqlite3 bench.db <<SQL
CREATE TABLE records(name, company, address, city, state, zip, balance, since, note);
.mode csv
.import DEMO.CSV records
SQL

# Field positions in RECORDS.TXT: Name 1-25, City 83-97, State 98-99, Balance 110-118.
tab=$'\t'  # no tab in the data: each line is one field
gnu_sort1() { LC_ALL=C sort -t "$tab" -k1.1,1.25f RECORDS.TXT -o gnu1.txt; }
gnu_sort3() { LC_ALL=C sort -t "$tab" -k1.98,1.99f -k1.83,1.97f -k1.110,1.118r RECORDS.TXT -o gnu3.txt; }
sqlite_csv() { sqlite3 bench.db ".mode csv" ".output sqlite.csv" "SELECT * FROM records;"; }


for _ in $(seq "$runs"); do
  rm -f POINT.Q_V SCR.Q_V EXPORT.CSV gnu1.txt gnu3.txt sqlite.csv
  time_us qv_sort1 "$driver" sort1
  time_us gnu_sort1 gnu_sort1
  time_us qv_sort3 "$driver" sort3
  time_us gnu_sort3 gnu_sort3
  time_us qv_export "$driver" export
  time_us sqlite_csv sqlite_csv
done
[ "$(stat -c %s POINT.Q_V)" = 64000 ] || { echo "POINT.Q_V is not 32,000 records" >&2; exit 1; }
[ "$(wc -l < EXPORT.CSV)" = 32000 ] && [ "$(wc -l < sqlite.csv)" = 32000 ] \
  || { echo "exports of $(wc -l < EXPORT.CSV) / $(wc -l < sqlite.csv) lines" >&2; exit 1; }

echo "32,000 records of the demo layout ($(stat -c %s DEMO.QV) bytes); medians of $runs runs"
report_pair "sort on one key (Name), POINT.Q_V written" qv_sort1 "GNU sort, the same key" gnu_sort1
report_pair "sort on three keys, POINT.Q_V written" qv_sort3 "GNU sort, the same keys" gnu_sort3
report_pair "Export file, all records, comma delimited" qv_export "sqlite3, the table as CSV" sqlite_csv
echo "  (ratio = ours / theirs; below 1 is faster)"
