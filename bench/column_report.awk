# The column report of the benchmark database (bench/print_report_bench.cpp), formatted by awk
# from the fixed-width data file: the same page header, headings, record lines and page ends
# that qv2 prints with the benchmark's QV.CFG (page numbers at column 35, no date, page length
# 66 with 60 printed lines, spacing 2, single spacing, no record numbers, deleted records
# skipped, a disk file: no count line). Run as: awk -v count=N -f column_report.awk NAME.QV
# With -v lines=1 the records come as lines (e.g. the data file cut by fold and sorted), in the
# order printed. With -v printer=1 the report ends as on the printer "LPT1:", with the count
# line.
BEGIN {
  FS = "\001"
  RS = lines ? "\n" : "\001"   # else the whole data file is one record: it holds no byte 1
  nf = split("Name:20:t Company:25:t Address:25:t City:15:t St:2:t Zip:5:t Phone:12:t " \
             "Balance:10:n Customer_since:8:d Code:4:t", spec, " ")
  offset = 1
  for (f = 1; f <= nf; f++) {
    split(spec[f], part, ":")
    name[f] = part[1]; gsub("_", " ", name[f])
    len[f] = part[2] + 0; kind[f] = part[3]; start[f] = offset; offset += len[f]
    gap = length(name[f]) - len[f]; after[f] = (gap > 0) ? blanks(gap) : ""
    if (f < nf) after[f] = after[f] "  "
    heading = heading name[f] ((len[f] > length(name[f])) ? blanks(len[f] - length(name[f])) : "")
    if (f < nf) heading = heading "  "
  }
  R = offset   # the fields and the deletion flag
  underline = heading " "; gsub(/./, "-", underline)
  page_length = 66; printed_lines = 60; used = 0; page = 0; printed = 0
}
function blanks(n,   s) { s = ""; while (n-- > 0) s = s " "; return s }
function end_page() { while (used++ < page_length) printf " \r\n" }
function page_header() {
  page++
  printf "%35s%s\r\n \r\n \r\n%s \r\n%s\r\n \r\n", "", "Page  " page, heading, underline
  used = 6
}
function print_record(record,   line, f, value) {
  if (substr(record, R, 1) == "*") return
  if (used >= printed_lines) { end_page(); used = 0 }
  if (used == 0) page_header()
  line = ""
  for (f = 1; f <= nf; f++) {
    value = substr(record, start[f], len[f])
    if (kind[f] == "d") value = substr(value, 3, 2) "-" substr(value, 5, 2) "-" substr(value, 1, 2)
    line = line value after[f]
  }
  printf "%s \r\n", line
  used++
  printed++
}
lines { print_record($0); next }
{
  data = $0
  for (r = 0; r < count; r++) print_record(substr(data, r * R + 1, R))
}
END {
  if (printer) { printf " \r\nCount: %d\r\n", printed; used += 2 }
  end_page()
}
