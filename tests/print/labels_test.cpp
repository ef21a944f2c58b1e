// Labels: the minimum width and the name, labels of types 3, 4 and D printed end to end
// through the command's screens (compared with the expected output files), the settings
// screen with its refusals, and the test printout.
#include <gtest/gtest.h>

#include "common/database/definition_file.h"
#include "platform/errors.h"
#include "print/labels/labels.h"
#include "print/print_state.h"
#include "tests/print/expected_output.h"
#include "tests/print/print_test_support.h"

namespace qv {
namespace {

using testing::config_for;
using testing::expect_output;
using testing::kDown;
using testing::kEnter;
using testing::kEsc;
using testing::kF2;
using testing::kF3;
using testing::kUp;
using testing::PrintFolder;
using testing::PrintScreen;
using testing::ReportJob;
using testing::TestField;
using Layout = testing::ReportLayout;

// Name 25, street 30, city 15, state 2, zip 5 and a second line of 20: the minimum width is
// 30, the street's.
std::vector<TestField> address_fields() {
  return {{"Name", 25}, {"Street", 30}, {"City", 15}, {"St", 2}, {"Zip", 5}, {"Company", 20}};
}

std::vector<std::vector<std::string>> addresses(int count) {
  std::vector<std::vector<std::string>> records;
  for (int n = 1; n <= count; ++n) {
    const std::string k = std::to_string(n);
    records.push_back({"Person " + k, k + " Main Street", "Town" + k, "NY", "1000" + k, ""});
  }
  return records;
}

TEST(Labels, MinimumWidthOfEachType) {
  struct WidthCase {
    std::vector<TestField> fields;
    char type;
    int width;
  };
  const WidthCase widths[] = {
      {{{"N", 25}, {"S", 30}, {"C", 15}, {"T", 2}, {"Z", 5}}, '3', 30},
      {{{"N", 25}, {"S", 30}, {"C", 25}, {"T", 2}, {"Z", 5}}, '3', 34},
      {{{"N", 25}, {"S", 30}, {"C", 15}, {"T", 2}, {"Z", 5}, {"X", 40}}, '4', 40},
      {{{"N", 25}, {"S", 30}, {"C", 15}, {"T", 2}, {"Z", 5}, {"X", 40}}, '3', 30},
      {{{"Only", 12}}, '4', 12},  // fields the database lacks count 0, their blanks 2
  };
  for (const WidthCase& c : widths) {
    EXPECT_EQ(minimum_label_width(testing::test_definition(c.fields), c.type), c.width);
  }
}

// Keys of the settings screen: across, width and type, then F2.
struct LabelKeys {
  std::string across;  // "" keeps the value
  std::string width;
  std::string type;
};

void type_label_settings(HeadlessBackend& keys, const LabelKeys& settings) {
  keys.type("L");
  const std::string* answers[] = {&settings.across, &settings.width, &settings.type};
  for (int item = 0; item < 3; ++item) {
    if (!answers[item]->empty()) {
      keys.press(kEnter);
      keys.type(*answers[item]);
      keys.press(kEnter);
    }
    if (item < 2) keys.press(kDown);
  }
  keys.press(kF2);
}

struct LabelCase {
  const char* expected;
  Layout layout;
  std::vector<std::vector<std::string>> records;
  LabelKeys keys;
  std::string design;  // the label design of type D
  std::string disk_file = "OUT.TXT";
};

std::string design_of(const std::vector<std::string>& lines, int height) {
  std::string design(1, '\x03');
  for (const std::string& line : lines) design += line + kLabelLineEnd;
  for (int i = static_cast<int>(lines.size()); i < height; ++i) design += kLabelLineEnd;
  return design;
}

TEST(Labels, PrintedAsTheExpectedFiles) {
  std::vector<LabelCase> cases;
  // Three across, width 35 over a minimum of 30: 5 blanks between labels, a blank at the
  // end; seven records give two full rows and a row of one, then "Label count: 7".
  cases.push_back({"labels_three_across.txt", Layout{}, addresses(7), {"3", "35", ""}, ""});
  {
    // Type 4: field 6 as the second line; an empty field 6 prints as type 3 does; an empty
    // name with field 6 prints the blank line first and field 6 second; "last, first" with
    // trailing blanks turned round, the address parts as stored (with their blanks).
    std::vector<std::vector<std::string>> records = {
        {"Smith, John", "1 Elm Road", "Springfield", "IL", "62701", "Acme Ltd"},
        {"Jane Doe", "2 Oak Lane", "Salem", "OR", "97301", ""},
        {"", "3 Pine Way", "Dover", "DE", "19901", "Mailroom"},
    };
    cases.push_back({"labels_type_4.txt", Layout{}, records, {"", "", "4"}, ""});
  }
  {
    // Type D from the stored design: the name turned round, fields as stored each with a
    // blank, literal text, line ends for the label's remaining lines.
    std::vector<std::vector<std::string>> records = {
        {"Smith, John", "1 Elm Road", "Springfield", "IL", "62701", "Acme Ltd"},
        {"Jane Doe", "2 Oak Lane", "Salem", "OR", "97301", ""},
    };
    const std::string design = design_of(
        {"To: \x01", "\x06", "\x02", "\x03, \x04\x05", "", "Ref. S# \x12"}, 8);
    cases.push_back({"labels_type_d.txt", Layout{}, records, {"", "", "D"}, design});
  }
  {
    // A damaged design: codes of fields the database does not have (7, 31) print their blank
    // only, and a last line without its line end is ended as if it had one.
    cases.push_back({"labels_type_d_damaged.txt", Layout{}, addresses(2), {"", "", "D"},
                     std::string("\x03[\x07|\x1f]") + kLabelLineEnd + "\x01 tail"});
  }
  {
    // A laser printer: a blank line at the top of each page, the tenth row ended by a form
    // feed, the next row on a new page; the copy ends with a form feed.
    Layout laser;
    laser.laser = true;
    cases.push_back({"labels_laser_pages.txt", laser, addresses(11), {}, "", ""});
  }
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.expected);
    PrintFolder folder(config_for(c.layout));
    testing::write_test_database("SHOP", address_fields(), c.records);
    if (!c.design.empty()) {
      DatabaseDefinition definition = read_definition_file("SHOP");
      definition.label_design = c.design;
      write_definition_file("SHOP", definition);
    }
    PrintScreen s;
    type_label_settings(s.backend, c.keys);
    s.backend.type("6");
    testing::type_print_options(s.backend, ReportJob{.disk_file = c.disk_file, .end_of_run = false});
    EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
    EXPECT_TRUE(s.backend.script.empty());
    expect_output(c.disk_file.empty() ? folder.printed() : folder.file(c.disk_file), c.expected);
    const std::string count = "Count: " + std::to_string(c.records.size());
    EXPECT_EQ(s.text(24, 2, static_cast<int>(count.size())), count);
  }
}

TEST(Labels, EachCopyFillsItsOwnRowsAndCountsItsLabels) {
  // Two copies to the printer, three across over four records: each copy a full row, a row
  // of one and "Label count: 4"; the second the same bytes as the first.
  PrintFolder folder;
  testing::write_test_database("SHOP", address_fields(), addresses(4));
  PrintScreen s;
  type_label_settings(s.backend, {"3", "", ""});
  s.backend.type("6");
  testing::type_print_options(s.backend, ReportJob{.copies = 2});
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  const std::string printed = folder.printed();
  ASSERT_EQ(printed.size() % 2, 0u);
  const std::string first = printed.substr(0, printed.size() / 2);
  EXPECT_EQ(printed.substr(printed.size() / 2), first);
  const std::vector<std::string> lines = split_text_lines(first);
  ASSERT_EQ(lines.size(), 6u + 6u + 6u);
  EXPECT_EQ(lines[1].substr(0, 38), "Person 1" + std::string(22, ' ') + "Person 2");
  EXPECT_EQ(lines[7], "Person 4" + std::string(22, ' ') + " ");
  EXPECT_EQ(lines[13], "Label count: 4");
}

TEST(LabelSettings, TheScreenOverThePrintMenuWithItsValues) {
  PrintFolder folder;
  testing::write_test_database("SHOP", address_fields(), addresses(1));
  PrintScreen s;
  s.backend.type("L");
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(s.text(4, 10, 1), "\xDA");
  EXPECT_EQ(s.text(10, 71, 1), "\xD9");
  EXPECT_EQ(s.text(10, 35, 23), "F2-OK     F3-Print test");
  EXPECT_EQ(s.text(6, 11, 42), "\x10   Number of labels across (1-5)       1 ");
  EXPECT_EQ(s.text(7, 11, 44), "    Width of label in columns (30\xC4" "84)   30  ");
  EXPECT_EQ(s.text(8, 11, 42), "    Label type (3,4,D)                  3 ");
  EXPECT_EQ(s.text(20, 27, 1), "\xC0") << "the Print menu stays under the window";
}

TEST(LabelSettings, RefusalsAskAgainAndTypeDBeepsAtAcrossAndWidth) {
  PrintFolder folder;
  testing::write_test_database("SHOP", address_fields(), addresses(1));
  PrintScreen s;
  s.backend.type("L");
  s.backend.press(kEnter);
  s.backend.type("6");  // across above 5: asked again
  s.backend.press(kEnter);
  s.backend.type("4");
  s.backend.press(kEnter);
  s.backend.press(kDown);
  s.backend.press(kEnter);
  s.backend.type("29");  // below the minimum width: asked again
  s.backend.press(kEnter);
  s.backend.type("85");  // above 84: asked again
  s.backend.press(kEnter);
  s.backend.type("40");
  s.backend.press(kEnter);
  s.backend.press(kDown);
  s.backend.press(kEnter);
  s.backend.type("x");  // not a type: asked again
  s.backend.press(kEnter);
  s.backend.type("d");
  s.backend.press(kEnter);
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(s.console.beeps, 0);
  EXPECT_EQ(s.text(6, 50, 2), " 1") << "type D forces one label across";
  EXPECT_EQ(s.text(7, 50, 4), " 40 ");
  EXPECT_EQ(s.text(8, 50, 2), " D");

  // With type D, Enter on across or width only beeps.
  PrintScreen d;
  d.backend.type("L");
  d.backend.press(kDown);
  d.backend.press(kDown);
  d.backend.press(kEnter);
  d.backend.type("D");
  d.backend.press(kEnter);
  d.backend.press(kUp);
  d.backend.press(kEnter);
  d.backend.type("50");
  d.backend.press(kUp);
  d.backend.press(kEnter);
  d.backend.type("3");
  EXPECT_THROW(run_print(d.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(d.console.beeps, 2);
  EXPECT_EQ(d.text(6, 50, 2), " 1");
  EXPECT_EQ(d.text(7, 50, 4), " 30 ");

  // Type 4 with a wider field 6 raises the width to the new minimum; an empty answer is 3.
  std::vector<TestField> wide = address_fields();
  wide[5].length = 45;
  testing::write_test_database("WIDE", wide, addresses(1));
  PrintScreen four;
  four.backend.type("L");
  four.backend.press(kDown);
  four.backend.press(kDown);
  four.backend.press(kEnter);
  four.backend.type("4");
  four.backend.press(kEnter);
  EXPECT_THROW(run_print(four.console, {"WIDE"}), InputExhausted);
  EXPECT_EQ(four.text(7, 15, 33), "Width of label in columns (45\xC4" "84)");
  EXPECT_EQ(four.text(7, 50, 4), " 45 ");
  EXPECT_EQ(four.text(8, 50, 2), " 4");
}

TEST(LabelSettings, EscRestartsAndF3PrintsTheTestLabelWhenThePrinterIsReady) {
  PrintFolder folder;
  testing::write_test_database("SHOP", address_fields(), addresses(1));
  DatabaseDefinition definition = read_definition_file("SHOP");
  definition.label_design = design_of({"\x01", "at \x05!"}, 6);
  write_definition_file("SHOP", definition);
  {
    // Types 3 and 4: four lines of 20 X and two blank lines; type D: X for each field's
    // length and a blank, the literal text, a line end for each code 30.
    PrintScreen s;
    s.backend.type("L");
    s.backend.press(kF3);
    s.backend.press(kDown);
    s.backend.press(kDown);
    s.backend.press(kEnter);
    s.backend.type("D");
    s.backend.press(kEnter);
    s.backend.press(kF3);
    EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
    const std::string x20 = std::string(20, 'X') + "\r\n";
    EXPECT_EQ(folder.printed(), x20 + x20 + x20 + x20 + " \r\n \r\n" +
                                    std::string(25, 'X') + " \r\nat XXXXX !\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(s.console.beeps, 0);
  }
  {
    // Not ready: a beep and nothing printed. Esc restarts: the Print menu is drawn afresh.
    ::remove(folder.printer_file.c_str());
    printer_faults().gone = true;
    PrintScreen s;
    s.backend.type("L");
    s.backend.press(kF3);
    s.backend.press(kEsc);
    s.backend.type("E");
    EXPECT_EQ(run_print(s.console, {"SHOP"}), ProgramEnd::kLeft);
    EXPECT_EQ(s.console.beeps, 1);
    EXPECT_EQ(folder.printed(), "");
    printer_faults() = {};
  }
}

}  // namespace
}  // namespace qv
