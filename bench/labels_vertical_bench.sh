#!/usr/bin/env bash
# Labels three across and vertical format over 32,000 records to a disk file, side by side
# with awk producing the same bytes from the fixed-width data file, in one run. qv2 runs whole
# on a pseudo-terminal of 80 x 25 through its terminal backend, typed at by bench/pty_drive;
# a job is timed from the key that starts it ("Go print") to "Count:" on the screen with its
# output complete. awk (labels_three_across.awk, vertical_format.awk) is a whole process too.
# The outputs are compared on every run. Prints the medians of the runs (default 5, or $1),
# taken alternately: job, qv2, awk, qv2 / awk.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench_lib.sh
top=$(pwd)
runs=${1:-5}
build_bench_targets qv2 pty_drive pty_bench_data
qv2="$build_dir/print/qv2"
drive="$build_dir/bench/pty_drive"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$build_dir/bench/pty_bench_data" column 32000)
labels_awk="$top/bench/labels_three_across.awk"
vertical_awk="$top/bench/vertical_format.awk"
(cd "$work" && LC_ALL=C awk -v count=32000 -f "$labels_awk" BENCH.QV > LABELS.REF &&
   LC_ALL=C awk -v count=32000 -f "$vertical_awk" BENCH.QV > VERTICAL.REF)
size() { stat -c %s "$1"; }

# The keys: the command's settings, "6  all records", the disk file, "Go print", the end.
job_keys() {  # $1 command key, $2 settings screen text, $3 settings keys, $4 file, $5 size
  printf '%s\n' "wait Exit printer" "send $1" "wait $2" "send $3" "wait 6  all records" \
    "send 6" "wait Go print" "send P$4<Enter>" "wait Print to $4" "start G" \
    "stop Count: $4 $5" "send <Enter>" "wait Exit printer" "send e" "quit"
}
job_keys l "Label type (3,4,D)" "<Enter>3<Enter><F2>" LAB.TXT "$(size "$work/LABELS.REF")" \
  > "$work/labels.keys"
job_keys v "Print Vertical" "<F2>" VER.TXT "$(size "$work/VERTICAL.REF")" > "$work/vertical.keys"

qv2_job() {  # $1 name, $2 keys, $3 output, $4 reference
  (cd "$work" && rm -f "$3" && QV_PRINTER="$work/LPT1.OUT" "$drive" pty "$2" -- "$qv2" BENCH) \
    > "$work/last"
  local wall cpu
  read -r wall cpu < "$work/last"
  echo "$wall" >> "$work/$1.times"
  cmp -s "$work/$3" "$work/$4" || { echo "$1: qv2's output differs from awk's" >&2; exit 1; }
}
peer() {  # $1 name, $2 awk program, $3 reference
  (cd "$work" && "$drive" run --out AWK.TXT -- env LC_ALL=C awk -v count=32000 -f "$2" BENCH.QV) \
    > "$work/last"
  local wall cpu
  read -r wall cpu < "$work/last"
  echo "$wall" >> "$work/$1.times"
  cmp -s "$work/AWK.TXT" "$work/$3" || { echo "$1: awk's output changed" >&2; exit 1; }
}

for _ in $(seq "$runs"); do
  qv2_job labels labels.keys LAB.TXT LABELS.REF
  peer labels_awk "$labels_awk" LABELS.REF
  qv2_job vertical vertical.keys VER.TXT VERTICAL.REF
  peer vertical_awk "$vertical_awk" VERTICAL.REF
done

m() { median < "$work/$1.times"; }
echo "32,000 records (every 100th deleted); medians of $runs alternating runs, wall time;"
echo "qv2 on a pseudo-terminal of 80 x 25; awk: $(readlink -f "$(command -v awk)")"
echo "| job, to a disk file                | qv2 ms |  awk ms | qv2 / awk |    bytes |"
echo "|------------------------------------|--------|---------|-----------|----------|"
row() {  # $1 job, $2 ours, $3 peer, $4 reference
  awk -v job="$1" -v o="$(m "$2")" -v p="$(m "$3")" -v b="$(size "$work/$4")" 'BEGIN {
    printf "| %-34s | %6.1f | %7.1f | %9.2f | %8d |\n", job, o / 1000, p / 1000, o / p, b
  }'
}
row "Labels, type 3, three across" labels labels_awk LABELS.REF
row "Vertical format, page length 66" vertical vertical_awk VERTICAL.REF
