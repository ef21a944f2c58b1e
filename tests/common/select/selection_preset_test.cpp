// The preset selection file of a defined report: its 117 lines byte for byte, reading back what
// was written, and damaged files ending in an error instead of half-read criteria.
#include "common/select/selection_preset.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "tests/common/temp_folder.h"
#include "tests/support/error_number.h"

namespace qv {
namespace {

using testing::error_number_of;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

// A search + sort on a database of 5 fields: two criteria on level 0 and one on level 1,
// subtotals on field 2, a new page after them, totals and averages of field 4.
SelectionPreset search_and_sort() {
  // These values make up the first line of the file. Statistics true is written as 1 and a new
  // page after subtotals as -1. The line then holds subtotal field 2, the three sort keys, highest
  // level 1 and grouping 2, giving "4,1,5,-1,2,2,-5,0,1,2".
  SelectionPreset preset;
  preset.selection_choice = 4;
  preset.statistics = true;
  preset.selection_mode = 5;
  preset.new_page_after_subtotals = true;
  preset.subtotal_field = 2;
  preset.sort_fields = {2, -5, 0};
  preset.grouping_mode = 2;
  preset.total_flags[3] = 3;
  preset.criteria.highest_level = 1;
  slot(preset.criteria, 1) = {.field = 1, .comparison = ComparisonCode::kContains, .value = "SM?TH"};
  slot(preset.criteria, 2) = {.field = 4, .comparison = ComparisonCode::kNumberGreater,
                              .value = "     100"};
  slot(preset.criteria, 9) = {.field = 5, .comparison = ComparisonCode::kContains, .negate = 1,
                              .value = "say \"hi\""};
  return preset;
}

// The layout is 1 header line, 36 total-flag lines, 40 lines of negate, field and comparison, and
// 40 quoted values: 1 + 36 + 40 + 40 = 117. Criterion lines therefore run from lines[37] to [76],
// and values from [77] to [116].
TEST(SelectionPreset, HundredSeventeenLinesAsTabled) {
  const std::string text = format_selection_preset(search_and_sort());
  const std::vector<std::string> lines = split_text_lines(text);
  ASSERT_EQ(lines.size(), 117u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(lines[0], "4,1,5,-1,2,2,-5,0,1,2");
  EXPECT_EQ(lines[1], "0") << "total flags of field 1";
  EXPECT_EQ(lines[4], "3") << "total flags of field 4";
  EXPECT_EQ(lines[36], "0") << "total flags of field 36";
  EXPECT_EQ(lines[37], "0,1,1") << "slot 1: negate, field, comparison";
  EXPECT_EQ(lines[38], "0,4,5");
  EXPECT_EQ(lines[39], "0,0,0") << "slot 3 is empty";
  EXPECT_EQ(lines[45], "1,5,1") << "slot 9";
  EXPECT_EQ(lines[76], "0,0,0") << "slot 40";
  EXPECT_EQ(lines[77], "\"SM?TH\"");
  EXPECT_EQ(lines[78], "\"     100\"");
  EXPECT_EQ(lines[79], "\"\"");
  EXPECT_EQ(lines[85], "\"say \"hi\"\"");
  EXPECT_EQ(lines[116], "\"\"");

  // A fast sort keeps its direction where the grouping stands; a new page after subtotals
  // off is 1.
  SelectionPreset fast;
  fast.selection_choice = 3;
  fast.selection_mode = 2;
  fast.grouping_mode = -1;
  // The flags left at their defaults write as 0, a new page after subtotals off writes as 1, and
  // grouping -1 is written last.
  EXPECT_EQ(split_text_lines(format_selection_preset(fast))[0], "3,0,2,1,0,0,0,0,0,-1");
}

TEST(SelectionPreset, ReadsBackWhatWasWritten) {
  TempFolder folder;
  const SelectionPreset preset = search_and_sort();
  // The file name is the database name with the number appended, here CUST3.
  write_selection_preset_file("CUST", 3, preset);
  EXPECT_EQ(read_host_file("CUST3"), format_selection_preset(preset));
  // The last argument, 5, is the field count the reader checks field numbers and sort keys
  // against.
  EXPECT_EQ(read_selection_preset_file("CUST", 3, 5), preset);

  // Plain LF line ends read the same.
  std::string lf = format_selection_preset(preset);
  // Erasing the CR leaves at on the LF, so the next search starts past it and the loop ends after
  // the last pair.
  for (std::size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at)) {
    lf.erase(at, 1);
  }
  EXPECT_EQ(parse_selection_preset(lf, 5), preset);
  EXPECT_EQ(preset_file_name("C:\\DATA\\CUST", 9), "C:\\DATA\\CUST9");
  // A number of 9 appends one digit; 10 raises error 5 instead of a name.
  EXPECT_EQ(error_number_of([] { preset_file_name("CUST", 10); }), 5);
}

// A file cut short gives error 62, and a wrong value on any line gives error 5. A missing file,
// checked last, gives 53.
TEST(SelectionPreset, DamagedFilesEndInAnError) {
  const std::vector<std::string> good = split_text_lines(format_selection_preset(search_and_sort()));
  struct Case {
    const char* what;
    int line;  // 1-117, its text replaced; 0: the file is cut after `text` lines
    std::string text;
    int error;
  };
  const Case cases[] = {
      {"116 lines", 0, "116", 62},
      {"no line", 0, "0", 62},
      {"selection_choice 0", 1, "0,1,5,-1,2,2,-5,0,1,2", 5},
      {"selection_choice 7", 1, "7,1,5,-1,2,2,-5,0,1,2", 5},
      {"statistics 2", 1, "4,2,5,-1,2,2,-5,0,1,2", 5},
      {"selection_mode 6", 1, "4,1,6,-1,2,2,-5,0,1,2", 5},
      {"new page 0", 1, "4,1,5,0,2,2,-5,0,1,2", 5},
      {"subtotal field above field_count", 1, "4,1,5,-1,6,2,-5,0,1,2", 5},
      {"sort key below -field_count", 1, "4,1,5,-1,2,2,-6,0,1,2", 5},
      {"highest level 5", 1, "4,1,5,-1,2,2,-5,0,5,2", 5},
      {"grouping 4", 1, "4,1,5,-1,2,2,-5,0,1,4", 5},
      {"grouping 0", 1, "4,1,5,-1,2,2,-5,0,1,0", 5},
      {"nine values", 1, "4,1,5,-1,2,2,-5,0,1", 5},
      {"eleven values", 1, "4,1,5,-1,2,2,-5,0,1,2,0", 5},
      {"a blank in a number", 1, "4,1,5,-1,2,2,-5,0,1, 2", 5},
      {"total flags 8", 5, "8", 5},
      {"total flags a word", 5, "three", 5},
      {"comparison 6", 38, "0,1,6", 5},
      {"comparison -1", 38, "0,1,-1", 5},
      {"negate 2", 38, "2,1,1", 5},
      {"criterion field above field_count", 38, "0,6,1", 5},
      {"criterion in use without a field", 38, "0,0,1", 5},
      {"two values for a criterion", 38, "0,1", 5},
      {"value without quotes", 78, "SMITH", 5},
      {"value without its closing quote", 78, "\"SMITH", 5},
      {"text after the closing quote", 78, "\"SMITH\" x", 5},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = good;
    if (c.line == 0) {
      lines.resize(static_cast<std::size_t>(std::stoi(c.text)));
    } else {
      lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    }
    std::string text;
    // Every line is rejoined with CR LF, so only the replaced or cut line differs from the good
    // file.
    for (const std::string& line : lines) text += line + "\r\n";
    EXPECT_EQ(error_number_of([&] { parse_selection_preset(text, 5); }), c.error) << c.what;
  }
  TempFolder folder;
  EXPECT_EQ(error_number_of([] { read_selection_preset_file("CUST", 1, 5); }), 53);
}

}  // namespace
}  // namespace qv
