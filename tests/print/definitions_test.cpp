// Defined reports: "Define a report" writing the table and the preset files, "Print defined
// report" with and without the preset, "Get directory" and "Send printer code", typed as a
// person would on the headless screen.
#include <gtest/gtest.h>

#include <functional>

#include "common/select/selection_preset.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "print/definitions/report_definitions.h"
#include "print/print_state.h"
#include "tests/print/expected_output.h"
#include "tests/print/print_test_support.h"

namespace qv {
namespace {

using testing::kDown;
using testing::kEnter;
using testing::kEsc;
using testing::kF2;
using testing::PrintFolder;
using testing::PrintScreen;
using testing::ReportJob;

// 1 Name (10), 2 City (8), 3 Zip (5), 4 Amount (Numeric 8.2), 5 State (2).
void write_customers() {
  // Amounts 120.50, 80.00, 300.25, 45.10 and 99.99 total 645.84. MA has 420.75, NY 179.99 and CT
  // 45.10. The tests below look for these sums.
  testing::write_test_database(
      "CUST",
      {{"Name", 10}, {"City", 8}, {"Zip", 5}, {"Amount", 8, FieldType::kNumeric, 2},
       {"State", 2}},
      {{"Smith", "Boston", "02110", "120.50", "MA"},
       {"Jones", "Albany", "12207", "80.00", "NY"},
       {"Adams", "Boston", "02116", "300.25", "MA"},
       {"Smythe", "Hartford", "06103", "45.10", "CT"},
       {"Baker", "Albany", "12210", "99.99", "NY"}});
}

// Builds one slot as the table file holds it: each value on its own CRLF line, then the name
// between double quotes.
std::string slot_lines(const ReportSlot& slot) {
  std::string lines;
  for (int value : slot.values) lines += std::to_string(value) + "\r\n";
  return lines + "\"" + slot.name + "\"\r\n";
}

// A definition typed from the Print menu: "D", the slot, settings keys, the print fields, the
// name, the statistics answer and the keys of the record selection.
struct Definition {
  // Typed as the digit after "D", so it must be 1 to 9.
  int slot = 1;
  std::function<void(HeadlessBackend&)> settings;  // on the settings screen, before F2
  std::vector<int> fields;                         // empty: F2 for all
  std::string name = "Customers";
  std::function<void(HeadlessBackend&)> statistics;  // empty: "N"
  std::function<void(HeadlessBackend&)> selection;
};

// Keys are queued in the order the screens ask for them; the run later uses them up one screen at
// a time.
void type_definition(HeadlessBackend& keys, const Definition& d) {
  keys.type("D" + std::to_string(d.slot));
  if (d.settings) d.settings(keys);
  // Three F2 presses in turn leave the settings, end the field picking (or take all fields when
  // none was picked), and answer the confirmation.
  keys.press(kF2);
  for (int field : d.fields) testing::pick_field(keys, field);
  keys.press(kF2);  // done picking, or all fields
  keys.press(kF2);  // confirmation
  keys.type(d.name);
  keys.press(kEnter);
  // Enter takes the Y offered by the statistics question, and the callback then answers the
  // total-field screen.
  if (d.statistics) {
    keys.press(kEnter);
    d.statistics(keys);
  } else {
    keys.type("N");
  }
  d.selection(keys);
}

// The total-field screen: the fields of the phases Total, running total and Average, then F2
// on its confirmation.
void type_total_fields(HeadlessBackend& keys, const testing::StatisticsChoice& choice) {
  // Each of the three phases is closed by its own F2, even when no field is picked in it.
  for (const std::vector<int>* phase : {&choice.totals, &choice.running, &choice.averages}) {
    for (int field : *phase) testing::pick_field(keys, field);
    keys.press(kF2);
  }
  keys.press(kF2);
}

// A run of qv2 on CUST until its keys are used up.
// "Define report" on slot 1, its settings and all its fields taken as offered: up to the name.
void type_up_to_the_name(HeadlessBackend& keys) {
  // Settings, field picking and confirmation each end with one F2, so the next key typed goes to
  // the name prompt.
  keys.type("D1");
  keys.press(kF2);  // the settings
  keys.press(kF2);  // all fields
  keys.press(kF2);  // confirmed
}

// The script running out ends every run, so what the screen shows afterwards is where the keys
// stopped.
void run_customers(PrintScreen& s) { EXPECT_THROW(run_print(s.console, {"CUST"}), InputExhausted); }

TEST(DefineReport, TheSlotOfTheExampleAsWritten) {
  PrintFolder folder;
  write_customers();
  PrintScreen s;
  type_definition(s.backend, {.slot = 3,
                              .settings =
                                  [](HeadlessBackend& keys) {
                                    // Pause (first), page length, printed lines: 58.
                                    keys.press(kDown);
                                    // Two moves from the first item reach printed lines.
                                    keys.press(kDown);
                                    keys.press(kEnter);
                                    keys.type("58");
                                    keys.press(kEnter);
                                    keys.press(kDown);  // left margin: 5
                                    keys.press(kEnter);
                                    keys.type("5");
                                    keys.press(kEnter);
                                    for (int i = 0; i < 3; ++i) keys.press(kDown);
                                    keys.press(kEnter);  // record numbers: Y
                                    keys.type("Y");
                                    keys.press(kEnter);
                                  },
                              .fields = {2, 5, 1},
                              .name = "Customers by city",
                              .selection = [](HeadlessBackend& keys) { keys.type("6"); }});
  run_customers(s);

  std::string expected;
  // Each slot is 42 value lines and a name line. Slot 3 starts with -66, then print fields 2, 5
  // and 1 in the order picked, zeros up to index 36, 58 at index 37 and the margin 5 at index 38.
  for (int j = 1; j <= 9; ++j) {
    if (j == 3) {
      expected += "-66\r\n2\r\n5\r\n1\r\n";
      for (int i = 0; i < 33; ++i) expected += "0\r\n";
      expected += "58\r\n5\r\n2\r\n4\r\n21\r\n\"Customers by city\"\r\n";
    } else {
      expected += slot_lines(ReportSlot{});
    }
  }
  EXPECT_EQ(folder.file("CUSTY"), expected);
  // The selection typed "6", so the preset is the all-records one.
  testing::expect_output(folder.file("CUST3"), "presets/all_records.txt");
  // The program restarted: the Print menu with the new report loaded.
  EXPECT_EQ(s.text(10, 35, 7), "Printer");
}

TEST(DefineReport, TheScreensOfTheDefinition) {
  PrintFolder folder;
  write_customers();
  ReportTable table;
  // Slot index 1 appears in the list as report 2.
  table.slots[1] = {.values = {66, 1, 0}, .name = "Old one"};
  table.slots[1].values[37] = 60;
  table.slots[1].values[39] = 2;
  table.slots[1].values[40] = 1;
  table.slots[1].values[41] = 1;
  write_report_table_file("CUST", table);
  {
    // The slot list and its prompts.
    PrintScreen s;
    s.backend.type("D");
    run_customers(s);
    EXPECT_EQ(s.text(6, 33, 13), "Define Report");
    // Slots missing from the table are listed as Not Defined.
    EXPECT_EQ(s.text(8, 23, 16), " 1  Not Defined ");
    EXPECT_EQ(s.text(9, 23, 12), " 2  Old one ");
    EXPECT_EQ(s.text(16, 23, 16), " 9  Not Defined ");
    EXPECT_EQ(s.text(18, 30, 11), "Esc  Cancel");
    EXPECT_EQ(s.text(25, 25, 20), "Select report to use");
    EXPECT_EQ(s.text(20, 10, 1), "\xC0");
  }
  {
    // A key outside 1-9 is passed over; the settings screen of nine items follows.
    PrintScreen s;
    // 0 and x are passed over, and 2 opens the settings of the slot defined above, which has no
    // header lines.
    s.backend.type("D0x2");
    run_customers(s);
    EXPECT_EQ(s.text(6, 33, 13), "Define Report");
    EXPECT_EQ(s.text(7, 12, 20), std::string(20, ' ')) << "no header lines";
    EXPECT_EQ(s.text(8, 11, 20), "\x10Pause between pages");
    EXPECT_EQ(s.text(16, 12, 10), "Print date");
    EXPECT_EQ(s.text(18, 10, 1), "\xC0");
  }
  {
    // The name, then the statistics question with Y offered.
    PrintScreen s;
    type_up_to_the_name(s.backend);
    s.backend.type("Sales");
    s.backend.press(kEnter);
    run_customers(s);
    EXPECT_EQ(s.text(9, 15, 18), "Report Name? Sales");
    EXPECT_EQ(s.text(12, 34, 11), "Esc  Cancel");
    // Y is offered before any key is typed.
    EXPECT_EQ(s.text(11, 15, 22), "Statistical Summary? Y");
  }
  {
    // The record selection of the definition: box 3 titled "Define Report".
    PrintScreen s;
    type_up_to_the_name(s.backend);
    s.backend.type("Sales");
    s.backend.press(kEnter);
    s.backend.type("N");
    run_customers(s);
    EXPECT_EQ(s.text(9, 15, 13), "Define Report");
    EXPECT_EQ(s.text(15, 11, 14), "6  all records");
    EXPECT_EQ(s.text(16, 11, 8), "Esc=exit");
    EXPECT_EQ(s.text(25, 1, 80), std::string(80, ' '));
  }
}

TEST(DefineReport, NamesThatCannotBeStoredAreAskedAgain) {
  PrintFolder folder;
  write_customers();
  PrintScreen s;
  type_up_to_the_name(s.backend);
  s.backend.press(kEnter);  // empty
  s.backend.type("Say \"hi\"");
  s.backend.press(kEnter);  // a double quote
  // Eight backspaces remove the eight characters of Say "hi", the quotes included.
  for (int i = 0; i < 8; ++i) s.backend.press(testing::kBackspace);
  s.backend.type("Plain");
  s.backend.press(kEnter);
  // N declines the statistics, and 6 chooses all records.
  s.backend.type("N6");
  run_customers(s);
  // slots[0] is slot 1.
  EXPECT_EQ(read_report_table_file("CUST").slots[0].name, "Plain");
}

// Every way out before the save leaves the table and the presets as they were.
TEST(DefineReport, EscapesLeaveTheDefinitionsAsTheyWere) {
  struct Case {
    const char* what;
    std::function<void(HeadlessBackend&)> keys;
    const char* screen;  // where it ends: a text at row 10, column 35 (the Print menu) or
                         // at row 6, column 33 (the slot list)
  };
  auto to_name = [](HeadlessBackend& keys) {
    keys.type("D1");
    keys.press(kF2);
    keys.press(kF2);
    keys.press(kF2);
  };
  const Case cases[] = {
      {"Esc at the slot list restarts",
       [](HeadlessBackend& keys) {
         keys.type("D");
         keys.press(kEsc);
       },
       "Printer"},
      {"Esc on the settings goes back to the slot list",
       [](HeadlessBackend& keys) {
         keys.type("D1");
         keys.press(kEsc);
       },
       "Define Report"},
      {"Esc at the name goes back to the slot list",
       [&](HeadlessBackend& keys) {
         to_name(keys);
         keys.press(kEsc);
       },
       "Define Report"},
      {"Esc at the statistics question goes back to the slot list",
       [&](HeadlessBackend& keys) {
         to_name(keys);
         keys.type("Sales");
         keys.press(kEnter);
         keys.press(kEsc);
       },
       "Define Report"},
      {"Esc=exit of the selection restarts",
       [&](HeadlessBackend& keys) {
         to_name(keys);
         keys.type("Sales");
         keys.press(kEnter);
         keys.type("N");
         keys.press(kEsc);
       },
       "Printer"},
      {"Esc in the direction menu restarts",
       [&](HeadlessBackend& keys) {
         to_name(keys);
         keys.type("Sales");
         keys.press(kEnter);
         keys.type("N3");
         keys.press(kEsc);
       },
       "Printer"},
      {"Esc in the sort fields restarts",
       [&](HeadlessBackend& keys) {
         to_name(keys);
         keys.type("Sales");
         keys.press(kEnter);
         keys.type("N2");
         keys.press(kF2);  // the subtotal dialog
         keys.press(kEsc);
       },
       "Printer"},
  };
  for (const Case& c : cases) {
    PrintFolder folder;
    write_customers();
    // Captured before the run, so any rewrite of the table shows as a difference.
    const std::string table = folder.file("CUSTY");
    PrintScreen s;
    c.keys(s.backend);
    run_customers(s);
    EXPECT_EQ(folder.file("CUSTY"), table) << c.what;
    // The definition was on slot 1, and no preset file may have been written for it.
    EXPECT_FALSE(file_exists("CUST1")) << c.what;
    // The expected text picks the spot to read: the Print menu title or the slot list title.
    const bool menu = std::string(c.screen) == "Printer";
    EXPECT_EQ(menu ? s.text(10, 35, 7) : s.text(6, 33, 13), c.screen) << c.what;
  }
}

// Esc in the dialogs of a search + sort comes back to the selection menu; what was chosen there
// is not kept.
TEST(DefineReport, EscInASearchAndSortComesBackToTheMenu) {
  struct Case {
    const char* what;
    std::function<void(HeadlessBackend&)> cancelled;
  };
  const Case cases[] = {
      {"in the criteria", [](HeadlessBackend& keys) { keys.press(kEsc); }},
      {"in the subtotal dialog",
       [](HeadlessBackend& keys) {
         testing::type_one_criterion(keys, 1, 'I', "sm");
         keys.press(kEsc);
       }},
      {"in the sort fields",
       [](HeadlessBackend& keys) {
         testing::type_one_criterion(keys, 1, 'I', "sm");
         testing::type_subtotal_dialog(keys, {.indent = true});
         keys.press(kEsc);
       }},
  };
  for (const Case& c : cases) {
    PrintFolder folder;
    write_customers();
    PrintScreen s;
    // 4 opens search plus sort; after the cancel, 6 must still be accepted from the menu.
    type_definition(s.backend, {.slot = 2, .selection = [&](HeadlessBackend& keys) {
                                  keys.type("4");
                                  c.cancelled(keys);
                                  keys.type("6");
                                }});
    run_customers(s);
    ASSERT_TRUE(file_exists("CUST2")) << c.what;
    // Only the final choice 6 is stored, with none of the cancelled criteria or settings.
    EXPECT_EQ(read_selection_preset_file("CUST", 2, 5), (SelectionPreset{.selection_choice = 6}))
        << c.what;
  }
}

// The preset file of each item of the selection, against the expected files.
TEST(DefineReport, APresetForEachSelectionItem) {
  struct Case {
    const char* expected;
    std::function<void(HeadlessBackend&)> statistics;
    std::function<void(HeadlessBackend&)> selection;
  };
  const Case cases[] = {
      {"presets/search.txt", {},
       [](HeadlessBackend& keys) {
         keys.type("1");
         // Name includes "sm" or, on the next level, State equal to NY.
         testing::pick_field(keys, 1);
         keys.type("I");
         keys.type("sm");
         keys.press(kEnter);
         keys.type("Z");
         testing::pick_field(keys, 5);
         keys.type("E");
         keys.type("NY");
         keys.press(kEnter);
         keys.type("D");
       }},
      {"presets/sort_subtotals.txt",
       [](HeadlessBackend& keys) {
         type_total_fields(keys, {.totals = {4}, .averages = {4}});
       },
       [](HeadlessBackend& keys) {
         keys.type("2");
         testing::type_subtotal_dialog(keys, {.print_subtotals = true, .key_field = 5,
                                              .new_page = true});
         testing::type_sort_fields(keys, {{5, false}, {4, true}});
       }},
      {"presets/fast_sort_descending.txt", {},
       [](HeadlessBackend& keys) { keys.type("3D"); }},
      {"presets/search_sort_indented.txt", {},
       [](HeadlessBackend& keys) {
         keys.type("4");
         testing::type_one_criterion(keys, 4, 'G', "90");
         testing::type_subtotal_dialog(keys, {.indent = true});
         testing::type_sort_fields(keys, {{1, false}});
       }},
      {"presets/fast_search_sort.txt", {},
       [](HeadlessBackend& keys) {
         keys.type("5");
         testing::type_one_criterion(keys, 2, 'N', "albany");
         keys.type("A");
       }},
      {"presets/all_records_statistics.txt",
       [](HeadlessBackend& keys) {
         type_total_fields(keys, {.totals = {4}, .running = {4}});
       },
       [](HeadlessBackend& keys) { keys.type("6"); }},
  };
  for (const Case& c : cases) {
    PrintFolder folder;
    write_customers();
    PrintScreen s;
    // Slot 7 in every case, so table index 6 is checked below.
    type_definition(s.backend, {.slot = 7, .statistics = c.statistics, .selection = c.selection});
    run_customers(s);
    ASSERT_TRUE(file_exists("CUST7")) << c.expected;
    testing::expect_output(folder.file("CUST7"), c.expected);
    EXPECT_EQ(read_report_table_file("CUST").slots[6].name, "Customers") << c.expected;
  }
}

// A disk that fills up while the definition is written leaves the old table and preset.
TEST(DefineReport, AFailedWriteLeavesTheOldDefinition) {
  PrintFolder folder;
  write_customers();
  ReportTable table;
  table.slots[0] = report_slot_of({.settings = {}, .print_fields = {1}}, "Old");
  SelectionPreset old_preset;
  old_preset.selection_choice = 3;
  write_report_table_file("CUST", table);
  write_selection_preset_file("CUST", 1, old_preset);
  const std::string old_table = folder.file("CUSTY");
  const std::string old_preset_bytes = folder.file("CUST1");
  bool saved = false;
  for (long long k = 1; !saved && k < 20; ++k) {
    PrintScreen s;
    type_definition(s.backend, {.slot = 1, .name = "New",
                                .selection = [](HeadlessBackend& keys) { keys.type("6"); }});
    // The fault is set after the keys are typed, so only the run's writes count toward k.
    file_faults() = {};
    file_faults().fail_at_write = k;
    run_customers(s);
    // The fault is cleared before the files are read back, so the reads do not fail.
    file_faults() = {};
    saved = folder.file("CUSTY") != old_table;
    if (saved) {
      EXPECT_EQ(read_report_table_file("CUST").slots[0].name, "New");
      // A successful save changes both the table and the preset.
      EXPECT_NE(folder.file("CUST1"), old_preset_bytes) << "both or neither, at write " << k;
    } else {
      EXPECT_EQ(s.text(25, 28, 8), "Error 61") << k;
      // A failed write at any point leaves the old preset beside the old table and shows the error
      // report.
      EXPECT_EQ(folder.file("CUST1"), old_preset_bytes) << "both or neither, at write " << k;
    }
  }
  EXPECT_TRUE(saved);
}

// ---------------------------------------------------------------------------------------------
// Print defined report

// Slot `slot` holds the Report of the given fields with the configuration's settings, and its
// preset.
void define_directly(int slot, const std::string& name, const std::vector<int>& fields,
                     const SelectionPreset& preset) {
  PrintJob job;
  job.settings.page_length = 66;
  job.settings.printed_lines = 60;
  job.settings.column_spacing = 2;
  job.settings.line_spacing = 1;
  job.settings.print_page_numbers = false;
  job.settings.print_date = false;
  job.print_fields = fields;
  // Reads the existing table when there is one, so slots written earlier survive each call.
  ReportTable table = file_exists("CUSTY") ? read_report_table_file("CUST") : ReportTable{};
  // Slots count from 1 here and from 0 in the table.
  table.slots[static_cast<std::size_t>(slot - 1)] = report_slot_of(job, name);
  write_report_table_file("CUST", table);
  write_selection_preset_file("CUST", slot, preset);
}

// The test configuration without page numbers and date, as define_directly's slots.
ConfigRecord plain_config() { return testing::config_for({}); }

TEST(PrintDefinedReport, PresetAllRecordsPrintsAsTheSameReport) {
  std::string by_report;
  {
    PrintFolder folder(plain_config());
    write_customers();
    PrintScreen s;
    testing::type_report_job(s.backend, {.header_line_1 = "Customers by city",
                                         .fields = {2, 5, 1}, .field_count = 5});
    run_customers(s);
    by_report = folder.printed();
  }
  PrintFolder folder(plain_config());
  write_customers();
  define_directly(2, "Customers by city", {2, 5, 1}, SelectionPreset{});
  {
    // Straight from "Print Report" to the print options.
    PrintScreen s;
    // F2 on the Print Report screen goes to the print options without a selection dialog.
    s.backend.type("P2");
    s.backend.press(kF2);
    run_customers(s);
    EXPECT_EQ(s.text(6, 27, 14), "Print to LPT1:");
    EXPECT_EQ(s.text(7, 19, 8), "Go print");
  }
  PrintScreen s;
  s.backend.type("P2");
  s.backend.press(kF2);
  // G then Enter starts printing.
  s.backend.type("G");
  s.backend.press(kEnter);
  run_customers(s);
  EXPECT_FALSE(by_report.empty());
  EXPECT_EQ(folder.printed(), by_report);
}

TEST(PrintDefinedReport, TheSlotListAndThePrintReportScreen) {
  PrintFolder folder(plain_config());
  write_customers();
  define_directly(4, "Balances", {1, 4}, SelectionPreset{});
  PrintScreen s;
  // Slots 1 and 2 are both undefined, so the list stays up for each key.
  s.backend.type("P12");  // undefined slots: the list again
  run_customers(s);
  EXPECT_EQ(s.text(6, 33, 12), "Report Files");
  EXPECT_EQ(s.text(11, 23, 13), " 4  Balances ");
  EXPECT_EQ(s.text(25, 20, 39), "Select report to print or Esc to Cancel");
  EXPECT_EQ(s.text(17, 10, 1), "\xC0");

  PrintScreen p;
  p.backend.type("P4");
  p.backend.press(kDown);
  p.backend.press(kEnter);
  p.backend.type("Second");
  p.backend.press(kEnter);
  p.backend.press(kDown);
  p.backend.press(kEnter);
  // Entering x on the preset switch leaves it at Y.
  p.backend.type("x");  // neither Y nor N: the switch stays
  p.backend.press(kEnter);
  run_customers(p);
  EXPECT_EQ(p.text(4, 34, 12), "Print Report");
  EXPECT_EQ(p.text(6, 12, 24), "Header line 1   Balances");
  EXPECT_EQ(p.text(7, 12, 22), "Header line 2   Second");
  EXPECT_EQ(p.text(8, 11, 35), "\x10Use preset file selection data:  Y");
  EXPECT_EQ(p.text(10, 10, 1), "\xC0");
  EXPECT_EQ(p.text(25, 20, 22), "Esc-Cancel    F2-OK   ");
}

TEST(PrintDefinedReport, PresetNoIsAReportWithStatisticsOffered) {
  PrintFolder folder(plain_config());
  write_customers();
  SelectionPreset preset;
  preset.statistics = true;
  preset.total_flags[3] = 2;
  define_directly(1, "Balances", {1, 4}, preset);
  PrintScreen s;
  s.backend.type("P1");
  s.backend.press(kDown);
  s.backend.press(kDown);
  s.backend.press(kEnter);
  // n declines the preset, so the selection menu of Print Report appears.
  s.backend.type("n");
  s.backend.press(kEnter);
  s.backend.press(kF2);
  run_customers(s);
  EXPECT_EQ(s.text(9, 16, 12), "Print Report");
  EXPECT_EQ(s.text(16, 11, 13), "7  statistics");
  EXPECT_EQ(s.text(19, 15, 13), "Statistics: N") << "the stored statistics are not used";

  // Statistics chosen afresh, then all records: the name heads the report, the slot's fields
  // are its columns.
  PrintScreen p;
  p.backend.type("P1");
  p.backend.press(kDown);
  p.backend.press(kDown);
  p.backend.press(kEnter);
  p.backend.type("N");
  p.backend.press(kEnter);
  p.backend.press(kF2);
  testing::type_statistics(p.backend, {.totals = {4}});
  // 6 chooses all records and G then goes to print.
  p.backend.type("6G");
  p.backend.press(kEnter);
  run_customers(p);
  const std::string printed = folder.printed();
  EXPECT_EQ(printed.find("Balances\r\n \r\nName           Amount   \r\n"), 0u) << printed;
  // 645.84 is the sum of the five amounts of write_customers.
  EXPECT_NE(printed.find("645.84 \r\n"), std::string::npos) << "the grand total";
}

// Keeps the first word of each line that begins with one of the five names, so the list gives the
// order of printing.
std::vector<std::string> printed_names(const std::string& printed) {
  std::vector<std::string> names;
  for (const std::string& line : split_text_lines(printed)) {
    for (const char* name : {"Smith ", "Jones", "Adams", "Smythe", "Baker"}) {
      if (line.rfind(name, 0) == 0) names.push_back(line.substr(0, line.find(' ')));
    }
  }
  return names;
}

TEST(PrintDefinedReport, PresetOrdersAndSearchesWithoutAsking) {
  SelectionPreset search_sort;
  search_sort.selection_choice = 4;
  search_sort.selection_mode = 5;
  // The stored order gives Smythe, Smith and Adams: Smythe matches CT, and Smith and Adams match
  // Boston.
  search_sort.sort_fields = {-1, 0, 0};  // name, descending
  slot(search_sort.criteria, 1) = {.field = 2, .comparison = ComparisonCode::kContains,
                                   .value = "BOSTON"};
  slot(search_sort.criteria, 9) = {.field = 5, .comparison = ComparisonCode::kContains,
                                   .value = "CT"};
  search_sort.criteria.highest_level = 1;
  SelectionPreset fast_descending;
  fast_descending.selection_choice = 3;
  fast_descending.selection_mode = 2;
  fast_descending.grouping_mode = -1;
  SelectionPreset search_file_order;
  search_file_order.selection_choice = 1;
  // Only 120.50 and 300.25 are greater; 99.99 is not, so Smith and Adams are printed in file
  // order.
  slot(search_file_order.criteria, 1) = {.field = 4, .comparison = ComparisonCode::kNumberGreater,
                                         .value = "   99.99"};
  SelectionPreset fast_search;
  fast_search.selection_choice = 5;
  fast_search.selection_mode = 3;
  // Negated, this keeps every state but MA: Jones, Smythe and Baker, printed as Baker, Jones,
  // Smythe.
  slot(fast_search.criteria, 1) = {.field = 5, .comparison = ComparisonCode::kContains,
                                   .negate = 1, .value = "MA"};
  struct Case {
    const char* what;
    SelectionPreset preset;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"search + sort", search_sort, {"Smythe", "Smith", "Adams"}},
      {"fast sort descending", fast_descending, {"Smythe", "Smith", "Jones", "Baker", "Adams"}},
      {"search in file order", search_file_order, {"Smith", "Adams"}},
      {"fast search + sort", fast_search, {"Baker", "Jones", "Smythe"}},
  };
  for (const Case& c : cases) {
    PrintFolder folder(plain_config());
    write_customers();
    define_directly(9, "Ordered", {1, 5}, c.preset);
    PrintScreen s;
    s.backend.type("P9");
    s.backend.press(kF2);
    s.backend.type("G");
    s.backend.press(kEnter);
    run_customers(s);
    EXPECT_EQ(printed_names(folder.printed()), c.names) << c.what;
    // The preset answers every dialog, so P9, F2, G and Enter are all the keys the run needs.
    EXPECT_TRUE(s.backend.script.empty()) << c.what << ": no dialog took keys";
  }
}

TEST(PrintDefinedReport, APresetWithStatisticsTotalsAndSubtotals) {
  SelectionPreset preset;
  preset.selection_choice = 2;
  preset.selection_mode = 4;
  preset.statistics = true;
  preset.total_flags[3] = 2;
  // Field 5 is State. With records sorted by state and then name, MA gives 420.75 and NY gives
  // 179.99.
  preset.subtotal_field = -5;  // taken as its absolute value
  preset.sort_fields = {5, 1, 0};
  PrintFolder folder(plain_config());
  write_customers();
  define_directly(1, "By state", {5, 1, 4}, preset);
  PrintScreen s;
  s.backend.type("P1");
  s.backend.press(kF2);
  s.backend.type("G");
  s.backend.press(kEnter);
  run_customers(s);
  const std::string printed = folder.printed();
  // The subtotals of MA and NY (CT's equals its one record), then the grand total.
  for (const char* sum : {"420.75 \r\n", "179.99 \r\n", "645.84 \r\n"}) {
    EXPECT_NE(printed.find(sum), std::string::npos) << sum << printed;
  }
}

TEST(PrintDefinedReport, AMissingOrDamagedPresetReachesTheErrorTrap) {
  struct Case {
    const char* what;
    std::string preset;  // "" : no preset file
    int error;
  };
  // A default preset split into lines, so one line can be replaced by a damaged one.
  std::vector<std::string> lines = split_text_lines(format_selection_preset(SelectionPreset{}));
  lines[37] = "0,6,1";  // a criterion on field 6 of a database of 5
  std::string field_too_high;
  for (const std::string& line : lines) field_too_high += line + "\r\n";
  // The first 300 bytes of a valid preset file.
  const std::string cut = format_selection_preset(SelectionPreset{}).substr(0, 300);
  const Case cases[] = {
      {"missing", "", 53},
      {"cut short", cut, 62},
      {"a field above field_count", field_too_high, 5},
  };
  for (const Case& c : cases) {
    PrintFolder folder(plain_config());
    write_customers();
    define_directly(1, "Sales", {1}, SelectionPreset{});
    // The slot is defined first, so only the preset file is missing or damaged.
    if (c.preset.empty()) {
      delete_file("CUST1");
    } else {
      testing::write_host_file(folder.folder.path / "CUST1", c.preset);
    }
    PrintScreen s;
    s.backend.type("P1");
    s.backend.press(kF2);
    run_customers(s);  // ends in the error report, waiting for Enter
    const std::string report = "Error " + std::to_string(c.error) + " ";
    EXPECT_EQ(s.text(25, 28, static_cast<int>(report.size())), report) << c.what;
    // The job stops before anything is printed.
    EXPECT_EQ(folder.printed(), "") << c.what;
  }
}

// ---------------------------------------------------------------------------------------------
// The table at start-up

TEST(ReportSlots, ADamagedSlotIsNotDefined) {
  PrintFolder folder(plain_config());
  write_customers();
  define_directly(1, "Good", {1, 2}, SelectionPreset{});
  // This slot asks for field 6 of a five-field database.
  define_directly(2, "Field 6", {1, 6}, SelectionPreset{});
  define_directly(3, "Margin 30", {1}, SelectionPreset{});
  ReportTable table = read_report_table_file("CUST");
  // Index 38 holds the left margin.
  table.slots[2].values[38] = 30;
  write_report_table_file("CUST", table);
  // Slot 5 is cut off in the middle: slots 5-9 are not read.
  define_directly(6, "After the cut", {1}, SelectionPreset{});
  // Cut ten lines into slot 5.
  const std::string bytes = folder.file("CUSTY");
  std::size_t cut = 0;
  // Each slot is 43 lines, so four whole slots remain, plus ten lines of slot 5. Slot 6, written
  // after slot 5, is lost with the cut.
  for (int line = 0; line < 4 * 43 + 10; ++line) cut = bytes.find('\n', cut) + 1;
  testing::write_host_file(folder.folder.path / "CUSTY", bytes.substr(0, cut));
  PrintScreen s;
  s.backend.type("G");
  run_customers(s);
  EXPECT_EQ(s.text(8, 23, 9), " 1  Good ");
  EXPECT_EQ(s.text(9, 23, 15), " 2  Not Defined");
  EXPECT_EQ(s.text(10, 23, 15), " 3  Not Defined");
  EXPECT_EQ(s.text(13, 23, 15), " 6  Not Defined");
}

// ---------------------------------------------------------------------------------------------
// Get directory

TEST(ReportDirectory, WithoutADefinedReportOnlyTheEnterPrompt) {
  PrintFolder folder;
  write_customers();
  PrintScreen s;
  // With no report defined, 1 is not taken, and only Enter closes the prompt.
  s.backend.type("G1");  // not a choice: only Enter ends the prompt
  s.backend.press(kEnter);
  run_customers(s);
  EXPECT_TRUE(s.backend.script.empty());
  EXPECT_EQ(s.text(10, 35, 7), "Printer") << "back in the Print menu";

  PrintScreen p;
  p.backend.type("G");
  run_customers(p);
  EXPECT_EQ(p.text(6, 33, 12), "Report Files");
  EXPECT_EQ(p.text(25, 35, 9), "Press \x11\xC4\xD9");
  // The choice prompt is left out, so this part of row 25 stays blank.
  EXPECT_EQ(p.text(25, 20, 10), std::string(10, ' ')) << "no choice is offered";
}

TEST(ReportDirectory, AReportsFieldsAndSettings) {
  PrintFolder folder(plain_config());
  write_customers();
  define_directly(5, "Balances", {4, 1}, SelectionPreset{});
  {
    // An undefined slot shows the list again and waits for the next key.
    PrintScreen s;
    s.backend.type("G3");
    run_customers(s);
    EXPECT_EQ(s.text(12, 23, 13), " 5  Balances ");
    EXPECT_EQ(s.text(25, 20, 45), "Select report format to view or Esc to Cancel");
  }
  {
    PrintScreen s;
    s.backend.type("G5");
    run_customers(s);
    EXPECT_EQ(s.text(2, 30, 21), "Report 5 Print Fields");
    // Default attributes, used to tell print fields from the others.
    const ScreenAttributes attrs;
    EXPECT_EQ(s.text(3, 15, 4), "Name");
    EXPECT_EQ(s.attr(3, 15), attrs.input_attr) << "a print field";
    EXPECT_EQ(s.text(4, 45, 6), "Amount");
    EXPECT_EQ(s.attr(4, 45), attrs.input_attr);
    EXPECT_EQ(s.text(3, 45, 4), "City");
    EXPECT_NE(s.attr(3, 45), attrs.input_attr) << "City is not printed";
    EXPECT_EQ(s.text(25, 35, 9), "Press \x11\xC4\xD9");
  }
  {
    PrintScreen s;
    s.backend.type("G5");
    s.backend.press(kEnter);
    run_customers(s);
    EXPECT_EQ(s.text(6, 35, 9), "Report 5 ");
    EXPECT_EQ(s.text(8, 12, 19), "Pause between pages");
    EXPECT_EQ(s.text(8, 43, 1), "N");
    EXPECT_EQ(s.text(9, 42, 5), " 66  ");
    EXPECT_EQ(s.text(10, 12, 18), "Printed lines/page");
    EXPECT_EQ(s.text(10, 42, 5), " 60  ");
    EXPECT_EQ(s.text(11, 42, 3), " 0 ");
    EXPECT_EQ(s.text(13, 42, 2), " 1");
    EXPECT_EQ(s.text(16, 12, 10), "Print date");
    EXPECT_EQ(s.text(16, 43, 1), "N");
    EXPECT_EQ(s.text(7, 12, 13), std::string(13, ' ')) << "no header lines";
    EXPECT_EQ(s.text(18, 10, 1), "\xC0");
  }
  {
    // Enter goes back to the list; Esc there to the Print menu.
    PrintScreen s;
    s.backend.type("G5");
    s.backend.press(kEnter);
    s.backend.press(kEnter);
    s.backend.press(kEsc);
    s.backend.type("E");
    EXPECT_EQ(run_print(s.console, {"CUST"}), ProgramEnd::kLeft);
    EXPECT_TRUE(s.backend.script.empty());
  }
}

// ---------------------------------------------------------------------------------------------
// Send printer code

TEST(SendPrinterCode, CodesGoAsStoredAndStayMarked) {
  ConfigRecord config = PrintFolder::print_test_config();
  // Fourteen bytes: four non-blank bytes, then ten NULs.
  config.printer_codes[1] = {.code = std::string("\x1b" "E\xc4\x80", 4) + std::string(10, '\0'),
                             .description = "Bold, box char  "};
  config.printer_codes[4] = {.code = std::string(14, ' '), .description = "All blanks      "};
  PrintFolder folder(config);
  write_customers();
  PrintScreen s;
  // S, then codes 2 and 5, which are printer_codes[1] and [4].
  s.backend.type("S25");
  run_customers(s);
  // Both codes go out as their full fourteen bytes, NULs and blanks included, with no charset
  // change.
  EXPECT_EQ(folder.printed(), config.printer_codes[1].code + std::string(14, ' '));
  EXPECT_EQ(s.text(16, 47, 20), "\xFB" "2  Bold, box char  ");
  EXPECT_EQ(s.text(19, 47, 20), "\xFB" "5  All blanks      ");
  // Code 3 was not sent, so it has no mark.
  EXPECT_EQ(s.text(17, 47, 1), " ");
  EXPECT_EQ(s.text(23, 48, 19), "Select code to send");
  EXPECT_EQ(s.text(21, 48, 8), "Esc-exit");
  EXPECT_EQ(s.text(10, 35, 7), "Printer") << "over the Print menu";

  // Esc-exit: back to the Print menu, whose next command runs.
  PrintScreen e;
  e.backend.type("S");
  e.backend.press(kEsc);
  e.backend.type("E");
  EXPECT_EQ(run_print(e.console, {"CUST"}), ProgramEnd::kLeft);
}

TEST(SendPrinterCode, APrinterThatIsNotThereReachesTheErrorTrap) {
  PrintFolder folder;
  write_customers();
  // The printer is set to be missing before the run, so sending the first code fails.
  printer_faults().gone = true;
  PrintScreen s;
  s.backend.type("S1");
  run_customers(s);  // ends in the error report, waiting for Enter
  EXPECT_EQ(s.text(25, 28, 8), "Error 25");
}

}  // namespace
}  // namespace qv
