/*
 * Checks two record files kept beside a database name. The screen text file (name plus "V") is one
 * record of 1680 cells. It is written only when some cell is neither blank nor NUL. A read pads a
 * short file with blanks and ignores anything past the record, and a missing file reads as all
 * blanks. The report table file (name plus "Y") holds nine slots, each of 42 signed 16-bit values
 * and a quoted name. It is parsed strictly, with errors 62 and 5 for damage and 53 for a missing
 * file, or kept up to the first faulty slot. The tests also check the ranges a slot's settings
 * must keep to be defined.
 */
#include <gtest/gtest.h>

#include "common/database/report_table_file.h"
#include "common/database/screen_text_file.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/error_number.h"

namespace qv {
namespace {

using testing::error_number_of;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;

TEST(ScreenTextFile, WrittenOnlyWhenTheTextHoldsSomething) {
  struct Case {
    const char* what;
    std::string text;
    bool written;
  };
  std::string one_char = blank_screen_text();
  // 22 rows of 80 cells make 1680, so index 1679 is the bottom-right cell.
  one_char[kScreenTextLength - 1] = 'x';  // the last cell: row 22, column 80
  std::string nuls_and_blanks = blank_screen_text();
  nuls_and_blanks[0] = '\0';
  // A NUL counts as empty just like a blank, here at the first cell and at one in the middle.
  nuls_and_blanks[900] = '\0';
  const Case cases[] = {
      {"blank", blank_screen_text(), false},
      {"blanks and NULs", nuls_and_blanks, false},
      {"one character", one_char, true},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    // An older file of the name stays when nothing is written.
    write_host_file("CUSTV", "old");
    EXPECT_EQ(write_screen_text_file("CUST", c.text), c.written) << c.what;
    const std::string on_disk = read_host_file("CUSTV");
    if (c.written) {
      // A written file is always exactly one record long.
      EXPECT_EQ(on_disk.size(), 1680u) << c.what;
      EXPECT_EQ(on_disk, c.text) << c.what;
      EXPECT_EQ(read_screen_text_file("CUST"), c.text) << c.what;
    } else {
      EXPECT_EQ(on_disk, "old") << c.what;
    }
  }
}

TEST(ScreenTextFile, ReadingMissingShortAndLongFiles) {
  TempFolder folder;
  // A missing file is no error: it reads as 1680 blanks.
  EXPECT_EQ(read_screen_text_file("NONE"), std::string(1680, ' '));

  write_host_file("SHORTV", "Name:");
  // Five characters, padded with 1675 blanks to a full record.
  EXPECT_EQ(read_screen_text_file("SHORT"), "Name:" + std::string(1675, ' '));

  // A text longer than one record is cut; only record 1 is read back.
  std::string long_text(2000, 'a');
  EXPECT_TRUE(write_screen_text_file("LONG", long_text));
  // Of 2000 characters, only the first 1680 are written.
  EXPECT_EQ(read_host_file("LONGV"), std::string(1680, 'a'));
  write_host_file("TWOV", std::string(1680, 'b') + std::string(100, 'c'));
  // A 1780-byte file: the 100 bytes past the first record are ignored.
  EXPECT_EQ(read_screen_text_file("TWO"), std::string(1680, 'b'));
}

// A free slot: 42 zero values, one per line, then an empty quoted name, 43 lines in all.
std::string free_slot_lines() {
  std::string slot;
  for (int v = 0; v < 42; ++v) slot += "0\r\n";
  return slot + "\"\"\r\n";
}

TEST(ReportTable, FreeTableIs387LinesOfZerosAndEmptyNames) {
  TempFolder folder;
  write_report_table_file("CUST", ReportTable{});
  std::string expected;
  for (int j = 0; j < 9; ++j) expected += free_slot_lines();
  const std::string bytes = read_host_file("CUSTY");
  EXPECT_EQ(bytes, expected);
  // 9 slots of 43 lines make 387.
  EXPECT_EQ(split_text_lines(bytes).size(), 387u);
  EXPECT_EQ(read_report_table_file("CUST"), ReportTable{});
}

TEST(ReportTable, ValuesAndNamesRoundTrip) {
  ReportTable table;
  table.slots[0].values[0] = 3;
  table.slots[0].values[1] = 2;
  table.slots[0].values[2] = 7;
  table.slots[0].values[41] = -1;
  table.slots[0].name = "Balances, by state";
  // 32767 is the largest value a slot holds; 40000 is refused further down.
  table.slots[8].values[37] = 32767;
  table.slots[8].name = "Last";
  EXPECT_EQ(parse_report_table(format_report_table(table)), table);

  // A double quote would end the name early: it is written as an apostrophe.
  ReportTable quoted;
  quoted.slots[4].name = "The \"best\"";
  ReportTable expected = quoted;
  expected.slots[4].name = "The 'best'";
  EXPECT_EQ(parse_report_table(format_report_table(quoted)), expected);
}

TEST(ReportTable, ReadsWhatOtherWritersProduce) {
  // Plain LF, blanks around values, several values on a line, an unquoted name.
  std::string text;
  for (int j = 1; j <= 9; ++j) {
    // Two values on one line, so 40 more zero lines complete the 42 values of the slot. Values are
    // read in sequence, whatever their grouping into lines.
    text += " 1 , 2\n";
    for (int v = 2; v < 42; ++v) text += "0\n";
    text += j == 2 ? "Plain name\n" : "\"\"\n";
  }
  const ReportTable table = parse_report_table(text);
  // The values of the last slot land right, so the grouping never shifted a value into the wrong
  // slot.
  EXPECT_EQ(table.slots[8].values[0], 1);
  EXPECT_EQ(table.slots[8].values[1], 2);
  EXPECT_EQ(table.slots[1].name, "Plain name");
}

TEST(ReportTable, DamagedFilesEndInAnError) {
  const std::string good = format_report_table(ReportTable{});
  struct Case {
    const char* what;
    std::string text;
    int error;
  };
  std::string letters = good;
  letters.replace(0, 1, "x");
  std::string too_big = good;
  too_big.replace(0, 1, "40000");
  std::string open_quote = good;
  // The last 3 bytes are the closing quote and CR LF, leaving a single quote.
  open_quote.erase(open_quote.size() - 3);  // the last name loses its closing quote
  std::string name_for_value = good;
  name_for_value.replace(0, 1, "\"a\"");
  // A short text or an unclosed name gives 62. Anything that is not a 16-bit number where a value
  // belongs gives 5.
  const Case cases[] = {
      {"empty", "", 62},
      {"cut after slot 8", good.substr(0, good.size() - free_slot_lines().size()), 62},
      {"cut inside a slot", good.substr(0, 100), 62},
      {"open quote", open_quote, 62},
      {"letters for a value", letters, 5},
      {"value over 16 bits", too_big, 5},
      {"name where a value belongs", name_for_value, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_number_of([&] { parse_report_table(c.text); }), c.error) << c.what;
  }
  TempFolder folder;
  // Unlike the screen text, a missing report table is an error.
  EXPECT_EQ(error_number_of([] { read_report_table_file("NONE"); }), 53);
}

TEST(ReportTable, StartUpReadsAsFarAsTheFileIsSound) {
  ReportTable table;
  for (int j = 0; j < 9; ++j) {
    table.slots[static_cast<std::size_t>(j)].values[0] = j + 1;
    table.slots[static_cast<std::size_t>(j)].name = "Report " + std::to_string(j + 1);
  }
  const std::string good = format_report_table(table);
  // Each slot has a one-digit value and a name "Report N" of equal length, so all slots have the
  // same byte count. Slot 4 then starts at 3 times that length.
  const std::size_t slot_length = good.size() / 9;  // every slot of this table has 43 lines alike
  // The slots before the fault stay, the faulty one and those after it are free.
  auto first_slots = [&](int kept) {
    ReportTable expected;
    for (int j = 0; j < kept; ++j) {
      expected.slots[static_cast<std::size_t>(j)] = table.slots[static_cast<std::size_t>(j)];
    }
    return expected;
  };
  std::string letters_in_slot_4 = good;
  letters_in_slot_4.replace(3 * slot_length, 1, "x");
  std::string open_quote_in_slot_9 = good;
  open_quote_in_slot_9.erase(open_quote_in_slot_9.size() - 3);
  struct Case {
    const char* what;
    std::string text;
    int slots_kept;
  };
  const Case cases[] = {
      {"sound", good, 9},
      {"empty", "", 0},
      {"cut inside slot 3", good.substr(0, 2 * slot_length + 10), 2},
      {"letters in slot 4", letters_in_slot_4, 3},
      {"open quote in slot 9", open_quote_in_slot_9, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_report_table_as_far_as_sound(c.text), first_slots(c.slots_kept)) << c.what;
  }
  TempFolder folder;
  // The lenient read still fails with 53 when there is no file.
  EXPECT_EQ(error_number_of([] { read_report_table_file_as_far_as_sound("NONE"); }), 53);
}

// Slot 3 of the defined-report example: page length 66 with the date, fields 2, 5 and 1, 58
// lines, margin 5, gap 2, record numbers, single spacing, page numbers.
ReportSlot example_slot() {
  ReportSlot slot;
  // The minus sign carries "with the date": 66 without it is accepted too. The 0 in values[4] ends
  // the field list.
  slot.values[0] = -66;
  slot.values[1] = 2;
  slot.values[2] = 5;
  slot.values[3] = 1;
  slot.values[37] = 58;
  slot.values[38] = 5;
  slot.values[39] = 2;
  slot.values[40] = 4;
  slot.values[41] = 21;
  slot.name = "Customers";
  return slot;
}

TEST(ReportTable, ASlotOutsideItsSettingsIsNotDefined) {
  struct Case {
    const char* what;
    int value;     // -1: the name is changed instead
    int set_to;
    int field_count;
    bool defined;
  };
  // From the cases: page length must lie between -23 and 113 exclusive, and printed lines between
  // 7 and the page length less 6 exclusive. With 66, 60 is the most; 61 is refused. Fields go from
  // 1 up to field_count, at most 36. The margin's absolute value may be at most 25, and the gap
  // lies between 0 and 10 exclusive. The two low bits of values[41] are the spacing: 1 and 2 pass,
  // 0 and 3 fail.
  const Case cases[] = {
      {"the example", -1, 0, 5, true},
      {"no name", -1, 1, 5, false},
      {"page length without the date", 0, 66, 5, true},
      {"page length 23", 0, -23, 5, false},
      {"page length 113", 0, 113, 5, false},
      {"a field above field_count", 2, 6, 5, false},
      {"a field above 36", 2, 37, 36, false},
      {"a negative field", 2, -1, 5, false},
      {"a field after the 0 that ends them", 5, 1, 5, false},
      {"printed lines above page length - 6", 37, 61, 5, false},
      {"printed lines 7", 37, 7, 5, false},
      {"margin -25 (its absolute value is used)", 38, -25, 5, true},
      {"margin 26", 38, 26, 5, false},
      {"gap 0", 39, 0, 5, false},
      {"gap 10", 39, 10, 5, false},
      {"line spacing 3", 41, 23, 5, false},
      {"line spacing 0", 41, 20, 5, false},
      {"double spacing, pause", 41, 2 + 8, 5, true},
      {"flags above 31", 41, 33, 5, false},
      {"column count 38", 40, 38, 5, false},
  };
  for (const Case& c : cases) {
    ReportSlot slot = example_slot();
    // Setting 0 leaves the example as it is; 1 clears its name.
    if (c.value < 0) {
      if (c.set_to == 1) slot.name.clear();
    } else {
      slot.values[static_cast<std::size_t>(c.value)] = c.set_to;
    }
    EXPECT_EQ(report_slot_defined(slot, c.field_count), c.defined) << c.what;
  }
  // A free slot has no name and page length 0, so it is never defined.
  EXPECT_FALSE(report_slot_defined(ReportSlot{}, 36)) << "a free slot";
}

}  // namespace
}  // namespace qv
