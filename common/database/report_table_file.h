// The defined-report table (base name + "Y"): nine slots for the report definitions made in the
// print program.
//
// A text file of 9 x 43 lines ended by CR LF. For each slot j = 1 to 9 in turn:
//   42 lines  one integer each, as plain decimal text: slot values 0 to 41
//    1 line   the slot's report name between double quotes
// Values 1 to 36 are the field numbers printed in the report's columns, in column order; value
// 0 and values 37 to 41 are report settings. A slot whose values are all 0 and whose name is
// "" is free; file setup writes the table with all nine slots free (387 lines).
//
// Readers take the values in order as the other programs of the package write them: commas
// and line ends both separate values, blanks around a value are skipped.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int kReportSlots = 9;
inline constexpr int kReportSlotValues = 42;

struct ReportSlot {
  std::array<int, kReportSlotValues> values{};  // values[v] is slot value v (0 to 41)
  std::string name;

  bool operator==(const ReportSlot&) const = default;
};

// slots[j - 1] is slot j. A default table has every slot free.
struct ReportTable {
  std::array<ReportSlot, kReportSlots> slots;

  bool operator==(const ReportTable&) const = default;
};

// base name + "Y".
std::string report_table_file_name(const std::string& base_name);

// The file's bytes. A double quote in a name is written as an apostrophe: it would end the
// name early.
std::string format_report_table(const ReportTable& table);
// Reads 9 x (42 integers, then a name). A text that ends early, or a name without its closing
// quote, throws QvError 62 (input past end); a value that is not a 16-bit integer where one
// belongs throws QvError 5.
ReportTable parse_report_table(std::string_view bytes);

// Writes the whole table through a temporary file, so a failure leaves the old one.
void write_report_table_file(const std::string& base_name, const ReportTable& table);
// The file read whole; errors as parse_report_table, plus those of the file layer (53 when the
// file is missing).
ReportTable read_report_table_file(const std::string& base_name);

}  // namespace qv
