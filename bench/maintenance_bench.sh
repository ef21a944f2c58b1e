#!/usr/bin/env bash
# Maintenance speed, side by side in one run, on 32,000 records of the demo layout
# (scripts/demo_data/CUSTX: 9 fields, 227-byte records):
#   - "Flag records" on State (the sort on the field, the comparison of neighbours, the marks
#     written as one change of the database) against GNU sort | uniq -d on the same field of
#     the records as fixed-width lines (LC_ALL=C, letter case ignored, as ours);
#   - "Reorganize" of every field with "All" into a new database with its key index, against
#     sqlite3 copying the table into a new one and indexing its first column;
#   - "File recover" into new files against cp of the data file (the floor).
# Each run is one whole process, timed from here; prints the medians of the runs (default 7,
# or $1) and the ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_lib.sh
top=$(pwd)
need_tool sqlite3 sqlite3
runs=${1:-7}
build_bench_targets select_bench maintenance_bench
select_bench="$build_dir/bench/select_bench"
driver="$build_dir/bench/maintenance_bench"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$select_bench" generate "$top/scripts/demo_data/CUSTX" "$top/scripts/demo_data/customers.csv" \
  32000 >/dev/null
mkdir OUT
sqlite3 bench.db <<SQL
CREATE TABLE records(name, company, address, city, state, zip, balance, since, note);
.mode csv
.import DEMO.CSV records
SQL

# State is field 5, bytes 98-99 of a line of RECORDS.TXT.
gnu_duplicates() { cut -c98-99 RECORDS.TXT | LC_ALL=C sort -f | LC_ALL=C uniq -di > dups.txt; }
sqlite_copy() {
  sqlite3 bench.db "CREATE TABLE copy AS SELECT * FROM records; CREATE INDEX copy_name ON copy(name);"
}
cp_data() { cp DEMO.QV copy.qv; }

for _ in $(seq "$runs"); do
  rm -f NEW* OUT/* copy.qv dups.txt
  sqlite3 bench.db "DROP TABLE IF EXISTS copy;"
  time_us qv_flag "$driver" flag 5
  time_us gnu_duplicates gnu_duplicates
  time_us qv_reorganize "$driver" reorganize
  time_us sqlite_copy sqlite_copy
  time_us qv_recover "$driver" recover
  time_us cp_data cp_data
done
[ "$("$driver" reorganize)" = 32000 ] && [ "$("$driver" recover)" = 32000 ] ||
  { echo "reorganize or recover did not copy 32,000 records" >&2; exit 1; }
[ "$(sqlite3 bench.db 'SELECT count(*) FROM copy;')" = 32000 ] ||
  { echo "sqlite3 did not copy 32,000 rows" >&2; exit 1; }

echo "32,000 records of the demo layout ($(stat -c %s DEMO.QV) bytes); medians of $runs runs"
report_pair "Flag records on State" qv_flag "GNU sort -f | uniq -di on State" gnu_duplicates
report_pair "Reorganize, every field, All" qv_reorganize "sqlite3 table copy + index" sqlite_copy
report_pair "File recover" qv_recover "cp of the data file" cp_data
echo "  (ratio = ours / theirs; below 1 is faster)"
