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
// The slot values of a defined report:
//   0       page length, negative when the date is printed (24-112 either way)
//   1-36    the print fields in column order (1 to field_count), 0 after the last
//   37      printed lines per page (8 to page length - 6)
//   38      left margin (0-25; its absolute value is used)
//   39      blanks between columns (1-9)
//   40      column count: print fields, + 1 when record numbers are printed
//   41      flags: line spacing (1 or 2) + 4 page numbers + 8 pause between pages + 16 record
//           numbers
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

// Slot value numbers and flag bits (table above).
namespace report_value {
inline constexpr int kPageLength = 0;
inline constexpr int kFirstPrintField = 1;
inline constexpr int kLastPrintField = 36;
inline constexpr int kPrintedLines = 37;
inline constexpr int kLeftMargin = 38;
inline constexpr int kColumnSpacing = 39;
inline constexpr int kColumnCount = 40;
inline constexpr int kFlags = 41;
inline constexpr int kLineSpacingBits = 3;
inline constexpr int kPageNumbersBit = 4;
inline constexpr int kPauseBit = 8;
inline constexpr int kRecordNumberBit = 16;
}  // namespace report_value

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

// A slot holds a report that can be printed: it has a name, and every value lies in the range
// its setting allows, its print fields within the database's field_count. Any other slot is
// shown and treated as not defined.
bool report_slot_defined(const ReportSlot& slot, int field_count);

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
// The print program's reading at start-up: as far as the file is sound. The slots before the
// first one that ends early or holds something other than its numbers are kept; that slot and
// the ones after it are free. Only the errors of the file layer remain (53 when missing).
ReportTable parse_report_table_as_far_as_sound(std::string_view bytes);
ReportTable read_report_table_file_as_far_as_sound(const std::string& base_name);

}  // namespace qv
