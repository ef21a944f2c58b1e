# Labels of type 3, three across, as qv2 prints them from the benchmark database BENCH
# (bench/column_database.h) to a disk file: each label a blank line (its empty second line
# comes first), the name ("last, first" turned round), the company, and address, city and
# state; every line of a label 44 characters (the minimum width: 25 + 15 + 2 + 2 blanks), the
# labels of a row side by side, a blank at the end of each line, two blank lines after a row;
# deleted records skipped; then the label count. Run as:
#   awk -v count=N -f labels_three_across.awk BENCH.QV
BEGIN {
  FS = "\001"
  RS = "\001"  # the whole data file is one record: it holds no byte 1
  R = 127      # the fields and the deletion flag
  width = 44
  blank = sprintf("%" width "s", "")
}
function fit(text) { return substr(text blank, 1, width) }
function name_of(stored,   at, t) {
  at = index(stored, ", ")
  if (at == 0) return stored
  t = stored; sub(/ +$/, "", t)
  return substr(t, at + 2) " " substr(t, 1, at - 1)
}
function print_row(n,   l, i, line) {
  for (l = 1; l <= 4; l++) {
    line = ""
    for (i = 1; i <= n; i++) line = line row[i, l]
    printf "%s \r\n", line
  }
  printf " \r\n \r\n"
}
{
  data = $0
  placed = 0; printed = 0
  for (r = 0; r < count; r++) {
    record = substr(data, r * R + 1, R)
    if (substr(record, R, 1) == "*") continue
    printed++; placed++
    row[placed, 1] = blank
    row[placed, 2] = fit(name_of(substr(record, 1, 20)))
    row[placed, 3] = fit(substr(record, 21, 25))
    row[placed, 4] = fit(substr(record, 46, 25) " " substr(record, 71, 15) " " substr(record, 86, 2))
    if (placed == 3) { print_row(3); placed = 0 }
  }
  if (placed > 0) print_row(placed)
  printf " \r\nLabel count: %d\r\n \r\n \r\n \r\n \r\n", printed
}
