#!/usr/bin/env bash
# Import speed against sqlite3, side by side in one run: 32,000 comma-delimited records of 10
# fields (about 200 bytes each) imported into a new database with its key index, and the same
# CSV .import-ed by sqlite3 into a new table followed by CREATE INDEX on its first column (once
# into a database file, once into :memory:). Each run is one whole process, timed from here;
# prints the medians of the runs (default 7, or $1) and the ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_lib.sh
need_tool sqlite3 sqlite3
runs=${1:-7}
build_bench import_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
csv="$work/RECORDS.CSV"  # the file layer gives new names in upper case
"$driver" generate "$csv" 32000
mkdir "$work/qv"

columns="f1, f2, f3, f4, f5, f6, f7, f8, f9, f10"
sqlite_import() {  # $1: database (a file or :memory:)
  sqlite3 "$1" <<SQL
CREATE TABLE records($columns);
.mode csv
.import $csv records
CREATE INDEX records_f1 ON records(f1);
SQL
}

: > "$work/qv.times"; : > "$work/file.times"; : > "$work/memory.times"
for _ in $(seq "$runs"); do
  rm -f "$work"/qv/* "$work/bench.db"
  t0=$(now_us)
  added=$(cd "$work/qv" && "$driver" import "$csv")
  t1=$(now_us)
  sqlite_import "$work/bench.db"
  t2=$(now_us)
  sqlite_import :memory:
  t3=$(now_us)
  echo $((t1 - t0)) >> "$work/qv.times"
  echo $((t2 - t1)) >> "$work/file.times"
  echo $((t3 - t2)) >> "$work/memory.times"
done
rows=$(sqlite3 "$work/bench.db" "SELECT count(*) FROM records;")
[ "$added" = 32000 ] && [ "$rows" = 32000 ] || { echo "imported $added / sqlite $rows rows" >&2; exit 1; }

qv=$(median < "$work/qv.times")
file=$(median < "$work/file.times")
memory=$(median < "$work/memory.times")
echo "32,000 records, $(stat -c %s "$csv") bytes of CSV; medians of $runs runs"
awk -v qv="$qv" -v file="$file" -v memory="$memory" 'BEGIN {
  printf "  Import file (comma delimited, with key index)  %8.1f ms\n", qv / 1000
  printf "  sqlite3 file db: .import + CREATE INDEX        %8.1f ms   ratio %.2f\n", file / 1000, qv / file
  printf "  sqlite3 :memory: .import + CREATE INDEX        %8.1f ms   ratio %.2f\n", memory / 1000, qv / memory
  printf "  (ratio = Import file / sqlite3; below 1 is faster)\n"
}'
