# The sorted report of the sorted-report benchmark (bench/sorted_report_bench.cpp), formatted
# by awk from the records of SORTB.QV as lines sorted by GNU sort on City, then Code descending:
# the same page header, headings, record lines, subtotal blocks at every change of City, grand
# total and page ends that qv2 prints with the benchmark's QV.CFG (page numbers at column 35,
# no date, page length 66 with 60 printed lines, spacing 2, single spacing, no record numbers,
# deleted records skipped, a disk file: no count line). Balance is totalled: its column is
# widened by the 5 digits of a 32,000-record file. Run as: awk -f sorted_report.awk LINES
BEGIN {
  nf = split("Name:20:t Company:25:t City:15:t St:2:t Zip:5:t Balance:10:n Since:8:d Code:6:t", \
             spec, " ")
  digits = 5
  offset = 1
  for (f = 1; f <= nf; f++) {
    split(spec[f], part, ":")
    name[f] = part[1]; len[f] = part[2] + 0; kind[f] = part[3]
    start[f] = offset; offset += len[f]
    lead[f] = (kind[f] == "n") ? blanks(digits) : ""
    gap[f] = (f < nf) ? "  " : ""
    heading = heading lead[f] name[f] blanks(len[f] - length(name[f])) gap[f]
    if (kind[f] == "n") {
      subtotal_rule = subtotal_rule repeat("-", len[f] + digits) gap[f]
      total_rule = total_rule repeat("=", len[f] + digits) gap[f]
      money_width = len[f] + digits; after_sum = gap[f]; summed = f
    } else {
      subtotal_rule = subtotal_rule blanks(len[f]) gap[f]
      total_rule = total_rule blanks(len[f]) gap[f]
      if (summed) after_sum = after_sum blanks(len[f]) gap[f]
      else before_sum = before_sum blanks(len[f]) gap[f]
    }
    if (name[f] == "City") city_start = start[f]
    if (name[f] == "Balance") balance_start = start[f]
  }
  subtotal_rule = subtotal_rule " "; total_rule = total_rule " "
  record_length = offset        # the fields and the deletion flag
  underline = repeat("-", length(heading) + 1)
  picture = "%" money_width ".2f"
  page_length = 66; printed_lines = 60; lines = 0; page = 0; count = 0
  previous = blanks(15)
}
function blanks(n,   s) { s = ""; while (n-- > 0) s = s " "; return s }
function repeat(c, n,   s) { s = ""; while (n-- > 0) s = s c; return s }
function money(v,   s) {
  s = sprintf(picture, v)
  if (s ~ /-0\.00$/) sub(/-/, " ", s)   # a sum that rounds to 0 has no sign
  return s
}
function end_page() { while (lines < page_length) { printf " \r\n"; lines++ } lines = 0 }
function page_header() {
  page++
  printf "%35s%s\r\n \r\n \r\n%s \r\n%s\r\n \r\n", "", "Page  " page, heading, underline
  lines = 6
}
function sums(rule, value) {
  printf "%s\r\n%s%s%s \r\n", rule, before_sum, money(value), after_sum
}
function subtotal_block() {
  sums(subtotal_rule, subtotal); printf " \r\n"; lines += 3
  subtotal = 0
  if (lines >= printed_lines) end_page()
}
{
  record = $0
  if (substr(record, record_length, 1) == "*") next
  count++
  city = substr(record, city_start, 15)
  if (count > 1 && city != previous) subtotal_block()
  value = substr(record, balance_start, len[summed]) + 0
  subtotal += value; grand += value
  if (lines >= printed_lines) end_page()
  if (lines == 0) page_header()
  line = ""
  for (f = 1; f <= nf; f++) {
    text = substr(record, start[f], len[f])
    if (kind[f] == "d") text = substr(text, 3, 2) "-" substr(text, 5, 2) "-" substr(text, 1, 2)
    line = line lead[f] text gap[f]
  }
  printf "%s \r\n", line
  lines++
  previous = city
}
END {
  if (count > 0) {
    subtotal_block()
    sums(total_rule, grand); lines += 2
    if (lines >= printed_lines) end_page()
  }
  end_page()
}
