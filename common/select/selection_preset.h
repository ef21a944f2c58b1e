// The preset selection file of a defined report: base name + the slot's digit (CUST1 ... CUST9).
// It keeps everything the record selection of the report was: the item chosen, the statistics,
// the sort keys and the search criteria, so that the report prints again without a dialog.
//
// A text file of 117 lines ended by CR LF; numbers without blanks, items on a line separated by
// commas, texts between double quotes:
//
// | Line    | Content                                                                         |
// |---------|---------------------------------------------------------------------------------|
// | 1       | 10 integers: selection_choice (1-6, the record-selection item); statistics (1   |
// |         | on, 0 off); selection_mode (0-5); new page after subtotals (-1 yes, 1 no);      |
// |         | subtotal_field (0 none); sort keys 1, 2, 3 (field numbers, negative descending, |
// |         | 0 none); highest_level of the criteria (0-4); grouping_mode (1-3), which for a  |
// |         | fast sort holds the direction instead (1 ascending, -1 descending)              |
// | 2-37    | total flags of fields 1-36, one integer per line (0-7)                          |
// | 38-77   | search criteria slots 1-40, three integers per line: negate (0, 1), field (0 to |
// |         | field_count), comparison (0 empty, 1-5 as stored)                               |
// | 78-117  | the prepared values of slots 1-40, one text per line between double quotes      |
//
// A value is everything between the first and the last double quote of its line, so a value
// that holds a double quote reads back as it was written.
//
// Errors: a file that ends before line 117 is 62 (input past end); a line that does not hold
// its numbers, or a number outside its range (a field above field_count, a comparison outside
// 0-5, a selection_choice outside 1-6, ...), is 5 (illegal function call); a missing file 53.
// Nothing of a damaged file is used.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/database/definition_file.h"
#include "common/database/report_table_file.h"
#include "common/select/search_criteria.h"

namespace qv {

inline constexpr int kPresetLines = 117;
inline constexpr int kPresetSortKeys = 3;

struct SelectionPreset {
  int selection_choice = 6;               // 1-6
  bool statistics = false;
  int selection_mode = 0;                 // 0-5
  bool new_page_after_subtotals = false;  // stored -1 for yes, 1 for no
  int subtotal_field = 0;                 // as stored; the print run takes its absolute value
  std::array<int, kPresetSortKeys> sort_fields{};
  int grouping_mode = 1;                  // 1-3, or for a fast sort the direction 1 / -1
  std::array<int, kFieldSlots> total_flags{};
  SearchCriteria criteria;                // the 40 slots and highest_level

  bool operator==(const SelectionPreset&) const = default;
};

// base name + the digit of slot 1-9.
std::string preset_file_name(const std::string& base_name, int slot);

// The file's 117 lines.
std::string format_selection_preset(const SelectionPreset& preset);
// Reads and checks the 117 lines against a database of field_count fields; errors as above.
SelectionPreset parse_selection_preset(std::string_view bytes, int field_count);

// Written through a temporary file, so a failure leaves the old preset as it was.
void write_selection_preset_file(const std::string& base_name, int slot,
                                 const SelectionPreset& preset);
SelectionPreset read_selection_preset_file(const std::string& base_name, int slot,
                                           int field_count);

// A report defined in `slot`: the whole defined-report table and the slot's preset, both written
// in full under temporary names before either replaces its file, so that a failure while
// writing leaves the old table and preset as they were.
void write_report_definition_files(const std::string& base_name, const ReportTable& table,
                                   int slot, const SelectionPreset& preset);

}  // namespace qv
