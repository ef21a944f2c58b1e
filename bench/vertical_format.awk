# Vertical format as qv2 prints it from the benchmark database BENCH (bench/column_database.h)
# to a disk file with page length 66 and no form feeds: per record the ten fields, each name
# padded to the longest (14) and ":  " before the value (the date month first), the line of
# "#", the record number and the deletion flag, and a blank line; a page ends (blank lines up
# to 66) before a record when more than 44 lines are on it; deleted records skipped; the last
# page ended. Run as: awk -v count=N -f vertical_format.awk BENCH.QV
BEGIN {
  FS = "\001"
  RS = "\001"  # the whole data file is one record: it holds no byte 1
  nf = split("Name:20 Company:25 Address:25 City:15 St:2 Zip:5 Phone:12 Balance:10 " \
             "Customer_since:8 Code:4", spec, " ")
  offset = 1
  for (f = 1; f <= nf; f++) {
    split(spec[f], part, ":")
    label[f] = sprintf("%-14s:  ", part[1]); gsub("_", " ", label[f])
    len[f] = part[2] + 0; start[f] = offset; offset += len[f]
  }
  R = offset
  page_length = 66; used = 0
}
function end_page() { while (used++ < page_length) printf " \r\n"; used = 0 }
{
  data = $0
  for (r = 0; r < count; r++) {
    record = substr(data, r * R + 1, R)
    flag = substr(record, R, 1)
    if (flag == "*") continue
    if (nf + used + 12 > page_length) end_page()
    for (f = 1; f <= nf; f++) {
      value = substr(record, start[f], len[f])
      if (f == 9) value = substr(value, 3, 2) "-" substr(value, 5, 2) "-" substr(value, 1, 2)
      printf "%s%s\r\n", label[f], value
    }
    printf "# %d%s\r\n \r\n", r + 1, flag
    used += nf + 2
  }
  end_page()
}
