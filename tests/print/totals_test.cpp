// Statistics of the column report printed end to end through the program's screens: totals,
// subtotals with and without indentation, new page after subtotals, running totals, averages,
// widened columns and the overflow form, compared with the expected output files.
#include <gtest/gtest.h>

#include <functional>

#include "platform/errors.h"
#include "print/print_state.h"
#include "tests/print/expected_output.h"
#include "tests/print/print_test_support.h"

namespace qv {
namespace {

using testing::config_for;
using testing::PrintFolder;
using testing::PrintScreen;
using testing::ReportJob;
using testing::ReportLayout;
using testing::SortField;
using testing::StatisticsChoice;
using testing::SubtotalChoice;
using testing::TestField;

struct Database {
  std::vector<TestField> fields;
  std::vector<std::vector<std::string>> records;
};

// Sales in two regions, in file order B, A, A, B, A: sorted on the region they make the
// groups A, A, A and B, B. Record 3 has no amount, record 2 no quantity.
Database sales() {
  return {{{"Region", 6},
           {"Item", 8},
           {"Amount", 7, FieldType::kNumeric, 2},
           {"Qty", 3, FieldType::kNumeric},
           {"Code", 4}},
          {{"B", "bolt", "5.00", "2", "b1"},
           {"A", "apple", "1.25", "", "a1"},
           {"A", "anchor", "", "4", "a2"},
           {"B", "brush", "12.40", "1", "b2"},
           {"A", "axe", "100.05", "10", "a3"}}};
}

// The keys of a job: the report's fields, then what the case types on the selection menu and
// after it, ending with the print options.
using SelectionKeys = std::function<void(HeadlessBackend& keys)>;

struct TotalsCase {
  const char* expected;
  ReportLayout layout;
  Database database;
  ReportJob job;  // fields and print options
  SelectionKeys selection;
};

// "2  sort" with the subtotal dialog and the sort on the region, then the item.
SelectionKeys sorted_by_region(const StatisticsChoice& statistics, const SubtotalChoice& subtotals) {
  return [=](HeadlessBackend& keys) {
    testing::type_statistics(keys, statistics);
    keys.type("2");
    testing::type_subtotal_dialog(keys, subtotals);
    testing::type_sort_fields(keys, {{1, false}, {2, false}});
  };
}

std::vector<TotalsCase> totals_cases() {
  const ReportJob to_disk{.fields = {1, 2, 3, 4}, .field_count = 5, .disk_file = "OUT.TXT"};
  ReportLayout record_numbers;
  record_numbers.record_numbers = true;
  std::vector<TotalsCase> cases;

  // Groups A, A, A and B, B with subtotals: after each group the subtotal rule, the group's
  // sums and a blank line; then the total rule and the grand totals. Totalled columns are
  // widened by three digits (five records).
  cases.push_back({"subtotals_groups.txt", record_numbers, sales(), to_disk,
                   sorted_by_region({.totals = {3, 4}}, {.print_subtotals = true})});
  // The same with the first column indented: a repeated region is printed as blanks.
  cases.push_back({"subtotals_indented.txt", record_numbers, sales(), to_disk,
                   sorted_by_region({.totals = {3, 4}}, {.print_subtotals = true, .indent = true})});
  // Indentation without subtotals (and without statistics): only the blanked regions.
  cases.push_back({"indent_without_subtotals.txt", ReportLayout{}, sales(), to_disk,
                   [](HeadlessBackend& keys) {
                     keys.type("2");
                     testing::type_subtotal_dialog(keys, {.indent = true});
                     testing::type_sort_fields(keys, {{1, false}, {2, true}});
                   }});
  {
    // New page after subtotals: every group ends its page; the grand totals start a fresh page
    // with the page header and headings.
    ReportLayout layout;
    layout.page_length = 24;
    layout.page_numbers = true;
    cases.push_back({"subtotals_new_page.txt", layout, sales(), to_disk,
                     sorted_by_region({.totals = {3}, .averages = {3}},
                                      {.print_subtotals = true, .new_page = true})});
  }
  // A running total on every line, in file order, in a column of its own before the next field.
  cases.push_back({"running_totals.txt", record_numbers, sales(), to_disk,
                   [](HeadlessBackend& keys) {
                     testing::type_statistics(keys, {.totals = {3}, .running = {3}});
                     keys.type("6");
                   }});
  // Averages divided by all five printed records, the blank amount and quantity counting as 0:
  // a total with an average in the widened column, an average alone in the field's own width.
  cases.push_back({"averages_blank_zero.txt", ReportLayout{}, sales(), to_disk,
                   [](HeadlessBackend& keys) {
                     testing::type_statistics(keys, {.totals = {3}, .averages = {3, 4}});
                     keys.type("6");
                   }});
  {
    // A sum too large for its picture keeps all its digits behind a percent sign.
    Database db{{{"Item", 6}, {"Price", 7, FieldType::kNumeric, 2}},
                {{"gold", "1E9"}, {"lead", "0.25"}}};
    cases.push_back({"total_overflow.txt", ReportLayout{}, db,
                     {.fields = {1, 2}, .field_count = 2, .disk_file = "OUT.TXT"},
                     [](HeadlessBackend& keys) {
                       testing::type_statistics(keys, {.totals = {2}, .running = {2}});
                       keys.type("6");
                     }});
  }
  return cases;
}

std::string print_case(const TotalsCase& c, PrintScreen& s, PrintFolder& folder) {
  testing::write_test_database("SALES", c.database.fields, c.database.records);
  testing::type_report_fields(s.backend, c.job);
  c.selection(s.backend);
  testing::type_print_options(s.backend, c.job);
  EXPECT_THROW(run_print(s.console, {"SALES"}), InputExhausted);
  EXPECT_TRUE(s.backend.script.empty()) << s.backend.script.size() << " keys left";
  return c.job.disk_file.empty() ? folder.printed() : folder.file(c.job.disk_file);
}

TEST(Totals, PrintedAsTheExpectedFiles) {
  for (const TotalsCase& c : totals_cases()) {
    SCOPED_TRACE(c.expected);
    PrintFolder folder(config_for(c.layout));
    PrintScreen s;
    testing::expect_output(print_case(c, s, folder), c.expected);
  }
}

TEST(Totals, ATotalledFieldOfLengthSevenInFifteenHundredRecordsIsElevenWide) {
  // Record numbers need four digits: the column is 4 + 7 wide and the sums use a picture of 8
  // digit positions, a point and two decimals. Printed from record 1500 on: one record.
  Database db{{{"Item", 6}, {"Price", 7, FieldType::kNumeric, 2}}, {}};
  for (int n = 1; n <= 1500; ++n) db.records.push_back({"i" + std::to_string(n), "9999.99"});
  TotalsCase c{"total_column_1500.txt", ReportLayout{}, db,
               {.fields = {1, 2}, .field_count = 2, .disk_file = "OUT.TXT", .start_record = 1500},
               [](HeadlessBackend& keys) {
                 testing::type_statistics(keys, {.totals = {2}});
                 keys.type("6");
               }};
  PrintFolder folder(config_for(c.layout));
  PrintScreen s;
  const std::string printed = print_case(c, s, folder);
  testing::expect_output(printed, c.expected);
  const std::vector<std::string> lines = split_text_lines(printed);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[1], "Item        Price   ");
  EXPECT_EQ(lines[4], "i1500       9999.99 ");
  EXPECT_EQ(lines[5], "        =========== ");
  EXPECT_EQ(lines[6], "            9999.99 ");
}

// ---------------------------------------------------------------------------------------------
// Screens: the total-field phases and the subtotal dialog

using testing::kDown;
using testing::kEnter;
using testing::kEsc;
using testing::kF2;
using testing::kF3;

// The report of the sales with Region and Amount printed; statistics chosen next.
struct StatisticsScreen {
  PrintFolder folder;
  PrintScreen s;
  StatisticsScreen() {
    const Database db = sales();
    testing::write_test_database("SALES", db.fields, db.records);
    testing::type_report_fields(s.backend, {.fields = {1, 3}, .field_count = 5});
  }
  void run() { EXPECT_THROW(run_print(s.console, {"SALES"}), InputExhausted); }
};

TEST(TotalFieldScreen, RefusalsOfThePhaseTotal) {
  struct Case {
    int field;
    std::string message;
  };
  const Case cases[] = {
      {2, "Invalid Entry "},                   // Item: a text field
      {4, "Invalid Entry Not a print field"},  // Qty: numeric, but not printed
  };
  for (const Case& c : cases) {
    StatisticsScreen screen;
    screen.s.backend.type("7");
    testing::pick_field(screen.s.backend, c.field);
    screen.run();  // the message stands until the next key
    EXPECT_EQ(screen.s.text(22, 10, 41), "Select Field(s) to Total or Esc to Cancel");
    EXPECT_EQ(screen.s.text(24, 31, 18), "Press F2 when done");
    EXPECT_EQ(screen.s.text(25, 21, static_cast<int>(c.message.size())), c.message);
    EXPECT_EQ(screen.s.attr(25, 21), ScreenAttributes{}.input_attr);
    EXPECT_EQ(screen.s.console.beeps, 1);
  }
}

TEST(TotalFieldScreen, PhasesMarkTheirFieldsAndTheConfirmationPrintsTheWidenedColumns) {
  StatisticsScreen screen;
  testing::PrintTestBackend& keys = screen.s.backend;
  keys.type("7");
  testing::pick_field(keys, 2);  // refused
  testing::pick_field(keys, 3);  // Amount: Total
  keys.press(kF2);
  testing::pick_field(keys, 1);  // Region was not totalled: ignored, no message
  testing::pick_field(keys, 3);  // running total
  keys.press(kF2);
  bool average_prompt = false;
  keys.on_key = [&](KeyCode) {
    average_prompt |= screen.s.text(22, 10, 55) ==
                      "Select Field(s) to Average or Esc to Cancel            ";
  };
  testing::pick_field(keys, 3);  // average
  keys.press(kF2);
  keys.press(kF3);            // test printout
  screen.run();
  const PrintScreen& s = screen.s;
  EXPECT_EQ(s.console.beeps, 1);
  EXPECT_TRUE(average_prompt);
  EXPECT_EQ(s.text(4, 13, 2), "RA") << "Amount, field 3: running total and average";
  EXPECT_EQ(s.attr(4, 13), ScreenAttributes{}.input_attr);
  EXPECT_EQ(s.text(3, 13, 2), "  ") << "Region: no mark";
  EXPECT_EQ(s.row(23), std::string(80, ' '));
  EXPECT_EQ(s.row(24), std::string(80, ' '));
  EXPECT_EQ(s.text(25, 20, 39), "Esc-Cancel    F2-OK    F3-Test printout");
  // Amount widened by three digits; the running total's column (L + D and the spacing) follows.
  EXPECT_EQ(screen.folder.printed(),
            "Region     Amount" + std::string(16, ' ') + "\r\n \r\n" +
            "XXXXXX     XXXXXXX  XXXXXXXXXX   \r\n \r\n");
}

TEST(TotalFieldScreen, EscOnTheConfirmationStartsAgainAndEscInAPhaseCancels) {
  StatisticsScreen screen;
  testing::PrintTestBackend& keys = screen.s.backend;
  keys.type("7");
  testing::pick_field(keys, 3);
  keys.press(kF2);
  keys.press(kF2);
  keys.press(kF2);
  keys.press(kEsc);  // confirmation: again from the phase Total, flags cleared
  int escapes = 0;
  bool started_again = false;
  keys.on_key = [&](KeyCode key) {
    if (key != kEsc || ++escapes != 2) return;
    started_again = screen.s.text(4, 13, 1) == " " &&
                    screen.s.text(22, 10, 24) == "Select Field(s) to Total";
  };
  keys.press(kEsc);  // phase Total: cancelled
  screen.run();
  EXPECT_TRUE(started_again);
  EXPECT_EQ(screen.s.text(19, 15, 13), "Statistics: N");

  StatisticsScreen accepted;
  accepted.s.backend.type("7");
  testing::pick_field(accepted.s.backend, 3);
  for (int i = 0; i < 4; ++i) accepted.s.backend.press(kF2);
  accepted.run();
  EXPECT_EQ(accepted.s.text(19, 15, 13), "Statistics: Y");
}

TEST(SubtotalDialog, WithoutTotalsOnlyTheIndentationCanBeChanged) {
  StatisticsScreen screen;
  testing::PrintTestBackend& keys = screen.s.backend;
  keys.type("2");
  keys.press(kEnter);  // Print subtotals: nothing happens
  keys.type("Y");
  keys.press(kDown);
  keys.press(kEnter);  // Key field: nothing happens
  keys.press(kDown);
  keys.press(kEnter);  // Indent 1st column
  keys.type("x");
  keys.press(kEnter);  // refused: asked again
  keys.type("y");
  keys.press(kEnter);
  keys.press(kDown);
  keys.press(kEnter);  // New page: nothing happens
  keys.press(kDown);   // no wrap
  screen.run();
  const PrintScreen& s = screen.s;
  EXPECT_EQ(s.text(7, 37, 6), "Report");
  EXPECT_EQ(s.text(7, 10, 1), "\xDA");
  EXPECT_EQ(s.text(17, 71, 1), "\xD9");
  const char* labels[] = {"Print subtotals", "Key field for subtotals", "Indent 1st column",
                          "New page after subtotals"};
  const char* values[] = {"N", "Region", "Y", "N"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(s.text(9 + 2 * k, 12, static_cast<int>(std::string(labels[k]).size())), labels[k]);
    EXPECT_EQ(s.text(9 + 2 * k, 40, static_cast<int>(std::string(values[k]).size())), values[k]);
  }
  EXPECT_EQ(s.text(15, 11, 1), "\x10");
  EXPECT_EQ(s.text(9, 11, 1), " ");
  const std::string help = "Esc-Cancel    F2-OK     \x18\x19-Select   \x11\xC4\xD9 Change";
  EXPECT_EQ(s.text(25, 20, static_cast<int>(help.size())), help);
}

TEST(SubtotalDialog, WithTotalsTheSubtotalsAndTheirKeyField) {
  StatisticsScreen screen;
  testing::PrintTestBackend& keys = screen.s.backend;
  testing::type_statistics(keys, {.totals = {3}});
  keys.type("2");
  keys.press(kEnter);
  keys.type("Y");
  keys.press(kEnter);
  keys.press(kDown);
  keys.press(kEnter);
  bool key_prompt = false;
  keys.on_key = [&](KeyCode) {
    key_prompt |= screen.s.text(24, 10, 47) == "Select key field for subtotals or Esc to Cancel";
  };
  testing::pick_field(keys, 2);
  keys.press(kDown);
  keys.press(kDown);
  keys.press(kEnter);
  keys.type("Y");
  keys.press(kEnter);
  screen.run();
  EXPECT_TRUE(key_prompt);
  EXPECT_EQ(screen.s.text(9, 40, 1), "Y");
  EXPECT_EQ(screen.s.text(11, 40, 6), "Item  ");
  EXPECT_EQ(screen.s.text(15, 40, 1), "Y");
}

TEST(SubtotalDialog, IndentationOnAKeyThatIsNotTheFirstColumnIsNotDone) {
  // Subtotals on Item with "Indent 1st column" Y: groups end with subtotals, but the first
  // column (Region) is printed in full.
  PrintFolder folder;
  const Database db = sales();
  testing::write_test_database("SALES", db.fields, db.records);
  PrintScreen s;
  const ReportJob job{.fields = {1, 2, 3}, .field_count = 5, .disk_file = "OUT.TXT"};
  testing::type_report_fields(s.backend, job);
  testing::type_statistics(s.backend, {.totals = {3}});
  s.backend.type("2");
  testing::type_subtotal_dialog(s.backend, {.print_subtotals = true, .key_field = 2, .indent = true});
  testing::type_sort_fields(s.backend, {{1, false}});
  testing::type_print_options(s.backend, job);
  EXPECT_THROW(run_print(s.console, {"SALES"}), InputExhausted);
  const std::vector<std::string> lines = split_text_lines(folder.file("OUT.TXT"));
  int region_a = 0;
  int subtotal_rules = 0;
  for (const std::string& line : lines) {
    region_a += line.rfind("A ", 0) == 0 ? 1 : 0;
    subtotal_rules += line.find("----------") != std::string::npos && line[0] == ' ' ? 1 : 0;
  }
  EXPECT_EQ(region_a, 3) << "every A record shows its region";
  EXPECT_EQ(subtotal_rules, 5) << "a subtotal block after each item";
}

}  // namespace
}  // namespace qv
