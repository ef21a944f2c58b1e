#!/usr/bin/env bash
# Print and sort speed, measured as a user meets it, side by side in one run, on 32,000 records:
#   - qv2 runs whole on a pseudo-terminal of 80 x 25 through its terminal backend, typed at by
#     bench/pty_drive (the screen is drawn and the keyboard looked at, as for a person); a job
#     is timed from the key that starts it to "Count:" on the screen with its output complete:
#       file order  "6  all records" to a disk file, and to the printer "LPT1:" (QV_PRINTER
#                   names a file), against awk formatting the data file (column_report.awk);
#       key index   "3  fast sort" ascending to a disk file, against fold | sort -s | awk;
#       3 keys      "2  sort" on St, City and Code descending, subtotals on City and a total
#                   on Balance (sorted_report_bench's database SORTB), timed from the key that
#                   starts the sort (the print options typed ahead), against fold | sort | awk;
#   - the sort alone (select_bench sort1 / sort3 on the demo layout, writing POINT.Q_V) against
#     sqlite3 returning the row numbers in the same order from the same records;
#   - every figure also against cp of the data file, the floor of any job that reads it.
# Every peer is a whole process (pipelines through sh), timed by pty_drive like qv2's jobs.
# The peers' outputs are the same bytes as qv2's (checked on every run), the sorts' orders
# give the same sequence of keys as sqlite3's. Prints the medians of the runs (default 9, or
# $1), taken alternately, as a table: job, ours, peer, ours / peer, ours / cp.
# QV_BENCH_PROGRAMS=FOLDER takes qv2 and select_bench from another build folder (an older
# version, for a before-and-after table).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_lib.sh
top=$(pwd)
need_tool sqlite3 sqlite3
runs=${1:-9}
build_bench_targets qv2 pty_drive pty_bench_data sorted_report_bench select_bench
programs=${QV_BENCH_PROGRAMS:-$build_dir}
qv2="$programs/bin/qv2"
[ -x "$qv2" ] || qv2="$programs/print/qv2"  # a build from before the programs shared bin/
select_bench="$programs/bench/select_bench"
drive="$build_dir/bench/pty_drive"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/col" "$work/srt" "$work/sel"
tab=$'\t'  # no tab in the data: each line is one field

# --- Data and the peers' reference outputs ------------------------------------------------
(cd "$work/col" && "$build_dir/bench/pty_bench_data" column 32000)
(cd "$work/srt" && "$build_dir/bench/sorted_report_bench" generate 32000 >/dev/null)
(cd "$work/sel" && "$build_dir/bench/select_bench" generate "$top/scripts/demo_data/CUSTX" \
   "$top/scripts/demo_data/customers.csv" 32000 >/dev/null)
sqlite3 "$work/sel/bench.db" <<SQL
CREATE TABLE records(name, company, address, city, state, zip, balance, since, note);
.mode csv
.import $work/sel/DEMO.CSV records
SQL

column_awk="$top/bench/column_report.awk"
sorted_awk="$top/bench/sorted_report.awk"
# BENCH: 127-byte records, Name (the key) in bytes 1-20. SORTB: 92-byte records, City 46-60,
# St 61-62, Code 86-91. Upper-cased comparison (-f), as qv2's keys.
cat > "$work/col/key_peer.sh" <<SH
fold -b -w 127 BENCH.QV | LC_ALL=C sort -s -t '$tab' -k1.1,1.20f |
  LC_ALL=C awk -v lines=1 -f '$column_awk'
SH
cat > "$work/srt/sort_peer.sh" <<SH
fold -b -w 92 SORTB.QV | LC_ALL=C sort -t '$tab' -k1.61,1.62f -k1.46,1.60f -k1.86,1.91fr |
  LC_ALL=C awk -f '$sorted_awk'
SH
file_peer() { LC_ALL=C awk -v count=32000 -f "$column_awk" BENCH.QV; }
(cd "$work/col" && file_peer > FILE.REF &&
   LC_ALL=C awk -v count=32000 -v printer=1 -f "$column_awk" BENCH.QV > LPT1.REF &&
   sh key_peer.sh > KEY.REF)
(cd "$work/srt" && sh sort_peer.sh > SORTED.REF)
# The sorts' keys, by record number: Name; State, City, Balance (RECORDS.TXT: Name 1-25,
# City 83-97, State 98-99, Balance 110-118).
(cd "$work/sel" &&
   LC_ALL=C awk '{ print toupper(substr($0, 1, 25)) }' RECORDS.TXT > KEYS1 &&
   LC_ALL=C awk '{ print toupper(substr($0, 98, 2) substr($0, 83, 15)) substr($0, 110, 9) }' \
     RECORDS.TXT > KEYS3)
sql1="SELECT rowid FROM records ORDER BY upper(name);"
sql3="SELECT rowid FROM records ORDER BY upper(state), upper(city), printf('%9s', balance) DESC;"

# --- The keys of qv2's jobs -----------------------------------------------------------------
size() { stat -c %s "$1"; }
report_fields() {  # the Print menu to the record-selection menu: all fields
  cat <<EOF
wait Exit printer
send r
wait Print Report
send <F2>
wait Select Field(s) to Print
send <F2>
wait F3-Test printout
send <F2>
wait 6  all records
EOF
}
end_of_job() {  # $1: the file and its size when the job is complete
  cat <<EOF
stop Count: $1
send <Enter>
wait Exit printer
send e
quit
EOF
}
{ report_fields; cat <<EOF
send 6
wait Go print
send PQV2.TXT<Enter>
wait Print to QV2.TXT
start G
EOF
  end_of_job "QV2.TXT $(size "$work/col/FILE.REF")"; } > "$work/col/file.keys"
{ report_fields; cat <<EOF
send 6
wait Go print
wait Print to LPT1:
start G
EOF
  end_of_job "LPT1.OUT $(size "$work/col/LPT1.REF")"; } > "$work/col/lpt1.keys"
{ report_fields; cat <<EOF
send 3
wait Descending
send <Enter>
wait Go print
send PQV2.TXT<Enter>
wait Print to QV2.TXT
start G
EOF
  end_of_job "QV2.TXT $(size "$work/col/KEY.REF")"; } > "$work/col/key.keys"
# Statistics: a total on Balance (field 6); "2  sort": subtotals on City (field 3), then the
# keys St (4) ascending, City (3) ascending, Code (8) descending; the options typed ahead.
{ report_fields; cat <<EOF
send 7
wait Select Field(s) to Total
send <Home><Right><Right><Right><Right><Right><Enter><F2><F2><F2><F2>
wait Statistics: Y
send 2
wait Print subtotals
send <Enter>Y<Enter><Down><Enter><Home><Right><Right><Enter><F2>
wait Select Field(s) to sort
send <Home><Right><Right><Right><Enter>
wait Descending
send a<Home><Right><Right><Enter>
wait Descending
send a<Home><Right><Right><Right><Right><Right><Right><Right><Enter>
wait Descending
send d
wait Esc=cancel
start oPQV2.TXT<Enter>G
EOF
  end_of_job "QV2.TXT $(size "$work/srt/SORTED.REF")"; } > "$work/srt/sorted.keys"

# --- Timing ------------------------------------------------------------------------------
# One job of qv2 on the pseudo-terminal: appends its wall and CPU time to NAME.times and
# NAME.cpu, then checks its output.
qv2_job() {  # $1 name, $2 folder, $3 keys, $4 database, $5 output, $6 reference
  (cd "$2" && rm -f "$5" && QV_PRINTER="$2/LPT1.OUT" "$drive" pty "$3" -- "$qv2" "$4") > "$work/last"
  local wall cpu
  read -r wall cpu < "$work/last"
  echo "$wall" >> "$work/$1.times"
  echo "$cpu" >> "$work/$1.cpu"
  cmp -s "$2/$5" "$2/$6" || { echo "$1: qv2's output differs from the peer's" >&2; exit 1; }
}
# A whole process: appends its wall time to NAME.times, its CPU time to NAME.cpu.
process() {  # $1 name, $2 folder, $3 output file, the rest: the command
  local name=$1 folder=$2 out=$3 wall cpu
  shift 3
  (cd "$folder" && "$drive" run --out "$out" -- "$@") > "$work/last"
  read -r wall cpu < "$work/last"
  echo "$wall" >> "$work/$name.times"
  echo "$cpu" >> "$work/$name.cpu"
}

for _ in $(seq "$runs"); do
  qv2_job file "$work/col" file.keys BENCH QV2.TXT FILE.REF
  process file_peer "$work/col" AWK.TXT env LC_ALL=C awk -v count=32000 -f "$column_awk" BENCH.QV
  process col_cp "$work/col" /dev/null cp BENCH.QV COPY.QV
  rm -f "$work/col/LPT1.OUT"
  qv2_job lpt1 "$work/col" lpt1.keys BENCH LPT1.OUT LPT1.REF
  process lpt1_peer "$work/col" AWK.TXT env LC_ALL=C awk -v count=32000 -v printer=1 \
    -f "$column_awk" BENCH.QV
  qv2_job key "$work/col" key.keys BENCH QV2.TXT KEY.REF
  process key_peer "$work/col" AWK.TXT sh key_peer.sh
  qv2_job sorted "$work/srt" sorted.keys SORTB QV2.TXT SORTED.REF
  process sorted_peer "$work/srt" AWK.TXT sh sort_peer.sh
  process srt_cp "$work/srt" /dev/null cp SORTB.QV COPY.QV
  rm -f "$work/sel/POINT.Q_V"
  process sort1 "$work/sel" /dev/null "$select_bench" sort1
  cp "$work/sel/POINT.Q_V" "$work/sel/POINT1"
  process sort1_peer "$work/sel" ROWS1 sqlite3 bench.db "$sql1"
  process sort3 "$work/sel" /dev/null "$select_bench" sort3
  cp "$work/sel/POINT.Q_V" "$work/sel/POINT3"
  process sort3_peer "$work/sel" ROWS3 sqlite3 bench.db "$sql3"
  process sel_cp "$work/sel" /dev/null cp DEMO.QV COPY.QV
done

# The sorts: permutations of the records whose keys come in the same sequence as sqlite3's.
check_order() {  # $1 POINT.Q_V copy, $2 sqlite3's rows, $3 keys
  local folder="$work/sel"
  od -An -v -tu2 -w2 "$folder/$1" | tr -d ' ' > "$folder/$1.rows"
  for rows in "$1.rows" "$2"; do
    [ "$(sort -n -u "$folder/$rows" | awk 'NR == $1 { n++ } END { print n }')" = 32000 ] ||
      { echo "$rows is not an order of the 32,000 records" >&2; exit 1; }
  done
  cmp -s <(awk 'NR == FNR { key[NR] = $0; next } { print key[$1] }' "$folder/$3" "$folder/$1.rows") \
         <(awk 'NR == FNR { key[NR] = $0; next } { print key[$1] }' "$folder/$3" "$folder/$2") ||
    { echo "$1: the order differs from sqlite3's" >&2; exit 1; }
}
check_order POINT1 ROWS1 KEYS1
check_order POINT3 ROWS3 KEYS3

# --- The table -----------------------------------------------------------------------------
m() { median < "$work/$1.$2"; }
echo "32,000 records; medians of $runs alternating runs; qv2 on a pseudo-terminal of 80 x 25"
echo "  awk: $(readlink -f "$(command -v awk)"), $(sort --version | head -1)," \
     "sqlite3 $(sqlite3 --version | cut -d' ' -f1)"
row() {  # $1 job, $2 ours, $3 peer's name, $4 peer, $5 floor; $6 times or cpu
  awk -v job="$1" -v o="$(m "$2" "$6")" -v pn="$3" -v p="$(m "$4" "$6")" \
      -v f="$(m "$5" "$6")" 'BEGIN {
    printf "| %-40s | %7.1f | %-21s | %7.1f | %5.2f | %5.1f |\n", job, o / 1000, pn, p / 1000, o / p, o / f
  }'
}
table() {  # $1 times or cpu
  echo "| job, 32,000 records                      | ours ms | peer                  | peer ms | ratio |  x cp |"
  echo "|------------------------------------------|---------|-----------------------|---------|-------|-------|"
  row "key-index-order report (qv2)" key "fold | sort -s | awk" key_peer col_cp "$1"
  row "report sorted on 3 keys, subtotals (qv2)" sorted "fold | sort | awk" sorted_peer srt_cp "$1"
  row "file-order report to a disk file (qv2)" file "awk" file_peer col_cp "$1"
  row "file-order report to \"LPT1:\" (qv2)" lpt1 "awk" lpt1_peer col_cp "$1"
  row "sort on 1 key to POINT.Q_V (sort1)" sort1 "sqlite3 row numbers" sort1_peer sel_cp "$1"
  row "sort on 3 keys to POINT.Q_V (sort3)" sort3 "sqlite3 row numbers" sort3_peer sel_cp "$1"
}
echo
echo "Wall time (qv2: from the key that starts the job to \"Count:\" with the output complete):"
table times
echo
echo "CPU time (qv2: in the job; the others: the whole process with what it waited for):"
table cpu
echo
awk -v l="$(m lpt1 times)" -v d="$(m file times)" -v cf="$(m col_cp times)" \
    -v cs="$(m srt_cp times)" -v cd="$(m sel_cp times)" 'BEGIN {
  printf "\"LPT1:\" / disk file: %.2f.  cp of the data file: BENCH.QV %.1f ms, SORTB.QV %.1f ms, DEMO.QV %.1f ms\n", l / d, cf / 1000, cs / 1000, cd / 1000
}'
echo "(ratio = ours / peer, below 1 is faster; x cp = ours / cp of the data file)"
