// The print program's screens on the headless backend: start-up, the Print menu and its error
// trap, the report settings, the print options and the keyboard during printing.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/restart.h"
#include "platform/errors.h"
#include "print/print_state.h"
#include "tests/print/print_test_support.h"

namespace qv {
namespace {

using testing::kDown;
using testing::kEnter;
using testing::kEsc;
using testing::kF2;
using testing::kF3;
using testing::kUp;
using testing::PrintFolder;
using testing::PrintScreen;

// Builds a line of `width` characters: one `left`, then width - 2 copies of `fill`, then one
// `right`. For example, box_line(218, 196, 196, 8) gives one 218 followed by seven 196s, and
// `width` counts both ends.
std::string box_line(int left, int fill, int right, int width) {
  return std::string(1, static_cast<char>(left)) + std::string(width - 2, static_cast<char>(fill)) +
         std::string(1, static_cast<char>(right));
}

// Writes SHOP with a six-character Item and a three-digit numeric Qty. Record n holds "item<n>"
// and n, so a run's output can be counted by searching for "item". No record is marked for
// deletion.
void write_shop(int records = 3) {
  std::vector<std::vector<std::string>> rows;
  for (int n = 1; n <= records; ++n) rows.push_back({"item" + std::to_string(n), std::to_string(n)});
  testing::write_test_database("SHOP", {{"Item", 6}, {"Qty", 3, FieldType::kNumeric}}, rows);
}

// ---------------------------------------------------------------------------------------------
// Start-up

TEST(PrintStartUp, BaseNameFromTheCommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    const char* base_name;
  };
  // The cases show that only the first argument counts: it is trimmed of spaces at both ends and
  // upper-cased. No argument, or only spaces, gives an empty base name. Backslashes in a path pass
  // through unchanged.
  const Case cases[] = {
      {{"DEMO "}, "DEMO"},  {{"demo"}, "DEMO"},          {{"  cust", "x"}, "CUST"},
      {{"c:\\data\\shop"}, "C:\\DATA\\SHOP"}, {{}, ""},   {{"   "}, ""},
      {{"Ab1", "more words"}, "AB1"},
  };
  for (const Case& c : cases) EXPECT_EQ(base_name_of_command_line(c.arguments), c.base_name);
}

TEST(PrintStartUp, RecordCountDigitsAndNoteLines) {
  struct Case {
    int record_count;
    int digits;
  };
  // The counts sit at the digit boundaries: up to 1000 gives 3 digits, 1001 to 10000 gives 4, and
  // 10001 and above gives 5.
  for (const Case& c : {Case{0, 3}, Case{1000, 3}, Case{1001, 4}, Case{10000, 4},
                        Case{10001, 5}, Case{32000, 5}}) {
    PrintFolder folder;
    // A fresh SHOP for each case, with no records and a note field second, so note_field is
    // expected to be 2.
    testing::write_test_database("SHOP", {{"Name", 8}, {"Memo", 120, FieldType::kNote}}, {});
    // Only the header's record count is rewritten and no records are added. start_up must
    // therefore take the count from the key index header.
    KeyIndex index = open_key_index(key_index_file_name("SHOP"));
    index.header.record_count = c.record_count;
    write_back_header(index);
    PrintScreen s;
    // The lower-case "shop" on the command line checks that start_up upper-cases it before opening
    // the files.
    PrintState state{.ui = {.console = s.console}, .command_line = {"shop"}};
    start_up(state);
    EXPECT_EQ(state.database.base_name, "SHOP");
    EXPECT_EQ(state.database.record_count, c.record_count);
    EXPECT_EQ(state.database.record_number_digits, c.digits) << c.record_count;
    EXPECT_EQ(state.database.note_field, 2);
    EXPECT_EQ(state.database.note_lines, 3);  // 120 characters: two lines of 50 and a remainder
  }
}

TEST(PrintStartUp, SettingsDateAndCompanionFiles) {
  ConfigRecord config = PrintFolder::print_test_config();
  // The text is split at '#' into "Pg " before it and "/end" after it. The trailing spaces are not
  // kept in the suffix.
  config.page_number_format = "Pg #/end       ";
  config.page_length = 72;
  PrintFolder folder(config);
  write_shop();
  // Both a database-specific SHOP.FLT and QORVALEX.FLT exist, and the expected filter_file is
  // SHOP.FLT. No SHOPP.ATO is written, so the custom menu expected is QORVALEP.ATO.
  testing::write_host_file(folder.folder.path / "SHOP.FLT", "");
  testing::write_host_file(folder.folder.path / "QORVALEX.FLT", "");
  testing::write_host_file(folder.folder.path / "QORVALEP.ATO", "");
  // QV.MAC: macro 1, an empty macro 2, macro 30, then the first description.
  std::string macro_lines = "<ESC>1<ENTER>\r\n\r\n";
  for (int n = 3; n <= 29; ++n) macro_lines += "\r\n";
  macro_lines += "&DATEYY&\r\nWhat macro 1 does\r\n";
  testing::write_host_file(folder.folder.path / "QV.MAC", macro_lines);
  PrintScreen s;
  PrintState state{.ui = {.console = s.console}, .command_line = {"SHOP"}};
  start_up(state);
  EXPECT_EQ(state.ui.macro_keys.texts[0], "<ESC>1<ENTER>");
  EXPECT_EQ(state.ui.macro_keys.texts[1], "");
  EXPECT_EQ(state.ui.macro_keys.texts[29], "&DATEYY&");
  EXPECT_EQ(state.texts.page_number_prefix, "Pg ");
  EXPECT_EQ(state.texts.page_number_suffix, "/end");
  // Both date forms come from the fixed clock that the PrintScreen constructor sets on the
  // backend.
  EXPECT_EQ(state.texts.today_long, "03-05-2024");
  EXPECT_EQ(state.texts.today_short, "03-05-24");
  EXPECT_EQ(state.database.note_field, 0);
  EXPECT_EQ(state.database.note_lines, 0);
  EXPECT_EQ(state.database.filter_file, "SHOP.FLT");
  EXPECT_EQ(state.custom_menu_file, "QORVALEP.ATO");
  EXPECT_EQ(state.output.device, "LPT1:");
  EXPECT_TRUE(state.selection.skip_deleted);
}

TEST(PrintErrorTrap, AMissingDatabaseIsReportedOnceAndTheProgramLeaves) {
  // Each case deletes a different one of the database's files. Each must produce the same single
  // error report and the same return value.
  for (const char* missing : {"SHOPX", "SHOPY"}) {
    PrintFolder folder;
    write_shop();
    delete_file(missing);
    PrintScreen s;
    s.backend.type("x");  // ignored: only Enter ends the report
    s.backend.press(kEnter);
    // It returns: no endless restart into the same error.
    EXPECT_EQ(run_print(s.console, {"SHOP"}), ProgramEnd::kStartFailed) << missing;
    // Row 25 from column 28 holds the error number and the prompt. The script being empty
    // afterwards shows that the "x" was read and ignored and that the Enter ended the report.
    EXPECT_EQ(s.text(25, 28, 20), "Error 53 ...press \x11\xC4") << missing;
    EXPECT_TRUE(s.backend.script.empty());
    EXPECT_FALSE(s.console.clock.on);
  }
}

// An index that cannot hold even its header is a damaged database, never one of no records.
TEST(PrintErrorTrap, AnEmptyOrCutKeyIndexIsReportedAsDamage) {
  // Zero bytes and 200 bytes both leave SHOPA without a full header. Both must give error 62
  // rather than an empty database.
  for (const std::size_t size : {std::size_t{0}, std::size_t{200}}) {
    PrintFolder folder;
    write_shop();
    std::filesystem::resize_file("SHOPA", size);
    PrintScreen s;
    s.backend.press(kEnter);
    EXPECT_EQ(run_print(s.console, {"SHOP"}), ProgramEnd::kStartFailed) << size;
    EXPECT_EQ(s.text(25, 28, 20), "Error 62 ...press \x11\xC4") << size;
  }
}

// ---------------------------------------------------------------------------------------------
// Print menu

TEST(PrintMenu, DrawnAsBoxOneWithItsTitle) {
  PrintFolder folder;
  write_shop();
  PrintScreen s;
  // No key is scripted, so run_print throws InputExhausted at its first wait for a key. The screen
  // is left exactly as the menu drew it.
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  const ScreenAttributes attrs;
  // The box's top line starts at row 10, column 27, and is eight characters wide. The title
  // "Printer" follows it at column 35, in the title attribute.
  EXPECT_EQ(s.text(10, 27, 8), box_line(218, 196, 196, 8));
  EXPECT_EQ(s.text(10, 35, 7), "Printer");
  EXPECT_EQ(s.attr(10, 35), attrs.title_attr);
  EXPECT_EQ(s.text(20, 27, 24), box_line(192, 196, 217, 24));
  const char* items[] = {"Report", "Labels", "Print defined report", "Vertical format",
                         "Define a report", "Get directory", "Forms", "Send printer code",
                         "Exit printer"};
  // The nine items fill rows 11 to 19 from column 29, each starting its 21-character slot. Only
  // the first item carries the bar attribute.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(s.text(11 + k, 29, 21).find(items[k]), 0u) << k;
  EXPECT_EQ(s.attr(11, 29), attrs.bar_attr);
  EXPECT_EQ(s.text(1, 1, 80), box_line(201, 205, 187, 80));
}

TEST(PrintMenu, EscDoesNothingLaterCommandsComeBackAndExitLeaves) {
  PrintFolder folder;
  write_shop();
  PrintScreen s;
  s.backend.press(kEsc);  // ignored
  s.backend.type("G");       // Get directory without a defined report: ENTER, then the menu
  s.backend.press(kEnter);
  // The Down only moves the bar. The lower-case hot key "e" still picks Exit printer, and the run
  // returns kLeft with the cursor back at the top left.
  s.backend.press(kDown);
  s.backend.type("e");
  EXPECT_EQ(run_print(s.console, {"SHOP"}), ProgramEnd::kLeft);
  EXPECT_TRUE(s.backend.script.empty());
  EXPECT_FALSE(s.console.clock.on);
  EXPECT_EQ(s.console.video.cursor.row, 1);
  EXPECT_EQ(s.console.video.cursor.column, 1);
}

TEST(PrintMenu, EscOnTheSettingsScreenGoesBackToTheMenu) {
  PrintFolder folder;
  write_shop();
  PrintScreen s;
  s.backend.type("R");
  s.backend.press(kEsc);
  s.backend.type("E");
  // The return value is not checked here. The empty script proves that R, Esc and E were all read,
  // so Esc returned to the menu where E could be taken.
  run_print(s.console, {"SHOP"});
  EXPECT_TRUE(s.backend.script.empty());
}

// ---------------------------------------------------------------------------------------------
// Report settings

struct SettingsScreen {
  PrintFolder folder;
  PrintScreen s;
  // Each SettingsScreen writes SHOP and queues "R", so the keys a test adds arrive on the report
  // settings screen with the pointer on item 1.
  SettingsScreen() {
    write_shop();
    s.backend.type("R");
  }
  void down(int times) {
    for (int i = 0; i < times; ++i) s.backend.press(kDown);
  }
  void up(int times) {
    for (int i = 0; i < times; ++i) s.backend.press(kUp);
  }
  // Types the text and confirms it with Enter. A refused value is asked for again, so the next
  // answer goes to the same editor.
  void answer(const std::string& typed) {
    s.backend.type(typed);
    s.backend.press(kEnter);
  }
  // The run ends when the scripted keys run out. The checks then see the screen the last key left.
  void run() { EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted); }
};

TEST(ReportSettings, TheScreenWithItsLabelsValuesAndPointer) {
  SettingsScreen screen;
  screen.run();
  const PrintScreen& s = screen.s;
  EXPECT_EQ(s.text(4, 34, 12), "Print Report");
  EXPECT_EQ(s.text(4, 10, 1), "\xDA");
  EXPECT_EQ(s.text(18, 71, 1), "\xD9");
  EXPECT_EQ(s.text(6, 11, 14), "\x10Header line 1");
  EXPECT_EQ(s.text(9, 12, 11), "Page length");
  EXPECT_EQ(s.text(9, 42, 5), " 66  ");
  EXPECT_EQ(s.text(10, 42, 5), " 60  ");
  EXPECT_EQ(s.text(12, 12, 28), "Spaces between columns (1-9)");
  EXPECT_EQ(s.text(16, 12, 10), "Print date");
  EXPECT_EQ(s.text(16, 43, 1), "Y");
  const std::string help = "Esc-Cancel    F2-OK     \x18\x19-Select   \x11\xC4\xD9 Change";
  EXPECT_EQ(s.text(25, 20, static_cast<int>(help.size())), help);
}

TEST(ReportSettings, PageLengthBelowPrintedLinesLowersThem) {
  SettingsScreen screen;
  // Three Downs reach item 4, Page length, on row 9. Entering 60 pulls printed lines from 60 down
  // to 54, which keeps six lines free.
  screen.down(3);
  screen.s.backend.press(kEnter);
  screen.answer("60");
  screen.run();
  EXPECT_EQ(screen.s.text(9, 42, 5), " 60  ");
  EXPECT_EQ(screen.s.text(10, 42, 5), " 54  ");
}

TEST(ReportSettings, PrintedLinesMustLeaveSixLinesOfThePage) {
  SettingsScreen screen;
  screen.down(3);
  screen.s.backend.press(kEnter);
  // After 64, a printed-lines value of 59 would leave only five lines, so it is refused. Esc then
  // keeps 58.
  screen.answer("64");  // page length 64: printed lines become 58
  screen.down(1);
  screen.s.backend.press(kEnter);
  screen.answer("59");  // refused: asked again
  screen.s.backend.press(kEsc);
  screen.run();
  EXPECT_EQ(screen.s.text(10, 42, 5), " 58  ");

  SettingsScreen accepted;
  accepted.down(3);
  accepted.s.backend.press(kEnter);
  // With 65, printed lines drop from 60 to 59. The 59 typed next leaves exactly six lines and is
  // accepted.
  accepted.answer("65");
  accepted.down(1);
  accepted.s.backend.press(kEnter);
  accepted.answer("59");
  accepted.run();
  EXPECT_EQ(accepted.s.text(10, 42, 5), " 59  ");
}

TEST(ReportSettings, EditorsAskAgainUntilAValueIsInRange) {
  struct Case {
    int item;                       // 1-11
    std::vector<std::string> refused;
    std::string accepted;
    int row;
    int column;
    std::string shown;
  };
  const Case cases[] = {
      {4, {"23", "113", "", "abc"}, "112", 9, 42, " 112 "},
      {6, {"", "26", "-1"}, "25", 11, 42, " 25 "},
      {7, {"0", "-"}, "9", 12, 42, " 9"},
      {8, {"3", "0"}, "2", 13, 42, " 2"},
      {3, {"x", "", "1"}, "y", 8, 43, "Y"},
      {11, {"q"}, "n", 16, 43, "N"},
      {5, {}, "9.7", 10, 42, " 10  "},  // rounded to a whole number
  };
  for (const Case& c : cases) {
    SettingsScreen screen;
    // Item k is reached by k - 1 Downs from item 1. The first Enter opens the editor that the
    // answers go to.
    screen.down(c.item - 1);
    screen.s.backend.press(kEnter);
    for (const std::string& typed : c.refused) screen.answer(typed);
    screen.answer(c.accepted);
    screen.run();
    EXPECT_EQ(screen.s.text(c.row, c.column, static_cast<int>(c.shown.size())), c.shown)
        << "item " << c.item << " " << c.accepted;
  }
}

TEST(ReportSettings, LeftMarginRefusesF2AndEscKeepsTheOldValue) {
  SettingsScreen screen;
  screen.down(5);
  screen.s.backend.press(kEnter);
  // F2 does not accept a value inside this editor. Esc after it leaves margin 0, so the typed 7
  // never reaches the screen.
  screen.s.backend.type("7");
  screen.s.backend.press(kF2);  // refused
  screen.s.backend.press(kEsc);
  screen.run();
  EXPECT_EQ(screen.s.text(11, 42, 4), " 0  ");
}

TEST(ReportSettings, HeaderLinesAreEditedAtColumn27) {
  SettingsScreen screen;
  screen.s.backend.press(kEnter);
  screen.answer("Quarterly report");
  screen.down(1);
  screen.s.backend.press(kEnter);
  screen.s.backend.type("dropped");
  screen.s.backend.press(kEsc);  // the old (empty) text stays
  screen.run();
  EXPECT_EQ(screen.s.text(6, 27, 17), "Quarterly report ");
  EXPECT_EQ(screen.s.text(7, 27, 10), std::string(10, ' '));
}

// ---------------------------------------------------------------------------------------------
// Print fields and the record selection

TEST(PrintFields, ListPickedNamesAndTheConfirmationLine) {
  PrintFolder folder;
  testing::write_test_database("SHOP", {{"Item", 6}, {"Qty", 3, FieldType::kNumeric},
                                        {"Where", 5}}, {{"a", "1", "b"}});
  PrintScreen s;
  s.backend.type("R");
  // F2 leaves the settings for the field list. Right then moves to field 2, and Enter picks Qty.
  s.backend.press(kF2);
  s.backend.press(testing::kRight);
  s.backend.press(kEnter);  // Qty
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  // Fields are laid out in two columns, with field 2 at column 40. It carries the pointer
  // character because the cursor stayed on it after the pick.
  EXPECT_EQ(s.text(3, 11, 8), " 1  Item");
  EXPECT_EQ(s.text(3, 40, 8), "\x10 2  Qty");
  EXPECT_EQ(s.text(4, 11, 9), " 3  Where");
  EXPECT_EQ(s.text(20, 40, 5), "\xB3" "36  ");
  EXPECT_EQ(s.text(2, 40, 1), "\xC2");
  EXPECT_EQ(s.text(21, 40, 1), "\xC1");
  EXPECT_EQ(s.text(22, 10, 41), "Select Field(s) to Print or Esc to Cancel");
  EXPECT_EQ(s.text(24, 31, 18), "Press F2 when done");
  const ScreenAttributes attrs;
  // A picked field's name is drawn in input_attr, and an unpicked one in normal_attr.
  EXPECT_EQ(s.attr(3, 45), attrs.input_attr) << "picked: inverse";
  EXPECT_EQ(s.attr(3, 15), attrs.normal_attr);
}

TEST(PrintFields, ConfirmationThenTheRecordSelectionMenu) {
  PrintFolder folder;
  write_shop();
  PrintScreen s;
  s.backend.type("R");
  s.backend.press(kF2);
  // A second F2 with nothing picked takes all fields. The confirmation line then offers F3 for a
  // test printout and leaves row 24 blank.
  s.backend.press(kF2);  // all fields
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(s.text(25, 20, 39), "Esc-Cancel    F2-OK    F3-Test printout");
  EXPECT_EQ(s.row(24), std::string(80, ' '));

  PrintScreen menu;
  menu.backend.type("R");
  menu.backend.press(kF2);
  menu.backend.press(kF2);
  // The third F2 accepts the confirmation and opens the record selection menu.
  menu.backend.press(kF2);
  EXPECT_THROW(run_print(menu.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(menu.text(9, 16, 12), "Print Report");
  EXPECT_EQ(menu.text(15, 11, 14), "6  all records");
  EXPECT_EQ(menu.text(17, 11, 8), "Esc=exit");
  EXPECT_EQ(menu.text(19, 15, 13), "Statistics: N");
}

TEST(PrintFields, TestPrintoutOnTheReadyPrinterAndABeepWhenItIsNot) {
  PrintFolder folder;
  write_shop();
  PrintScreen s;
  s.backend.type("R");
  s.backend.press(kF2);
  s.backend.press(kF2);
  s.backend.press(kF3);
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  // The test printout writes the field names, then a row of X as wide as each field, each followed
  // by a blank line. Every line ends with CR LF.
  EXPECT_EQ(folder.printed(), "Item    Qty   \r\n \r\nXXXXXX  XXX   \r\n \r\n");

  // With the printer marked gone, F3 produces a single beep instead.
  printer_faults().gone = true;
  PrintScreen gone;
  gone.backend.type("R");
  gone.backend.press(kF2);
  gone.backend.press(kF2);
  gone.backend.press(kF3);
  EXPECT_THROW(run_print(gone.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(gone.console.beeps, 1);
}

TEST(PrintFields, EscOnTheSelectionMenuBackToThePrintMenu) {
  PrintFolder folder;
  write_shop();
  PrintScreen s;
  s.backend.type("R");
  s.backend.press(kF2);
  s.backend.press(kF2);
  s.backend.press(kF2);
  s.backend.press(kEsc);
  s.backend.type("E");
  run_print(s.console, {"SHOP"});
  EXPECT_TRUE(s.backend.script.empty());
}

// ---------------------------------------------------------------------------------------------
// Print options

TEST(PrintOptions, SwitchesNumbersAndTheDiskFileTitle) {
  PrintFolder folder;
  write_shop(40);
  PrintScreen s;
  s.backend.type("R");
  // Three F2s reach the selection menu, and "6" takes all records and opens the print options.
  for (int i = 0; i < 3; ++i) s.backend.press(kF2);
  s.backend.type("6");
  // "P" is the option's hot key. The title then shows "Print to list.txt" without it.
  s.backend.type("Plist.txt");
  s.backend.press(kEnter);
  s.backend.type("I");
  s.backend.type("R41");  // beyond the 40 records: asked again
  s.backend.press(kEnter);
  // After the refused 41, the 25 is accepted as the start record and shown on row 12.
  s.backend.type("25");
  s.backend.press(kEnter);
  s.backend.type("N0");  // no copies: asked again
  s.backend.press(kEnter);
  // After the refused 0, 3 copies are accepted and shown on row 13.
  s.backend.type("3");
  s.backend.press(kEnter);
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(s.text(6, 27, 17), "Print to list.txt");
  EXPECT_EQ(s.text(7, 19, 8), "Go print");
  const char* switches[] = {"N", "Y", "N", "Y"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.text(8 + i, 44, 1), switches[i]) << i;
  EXPECT_EQ(s.text(12, 43, 3), " 25");
  EXPECT_EQ(s.text(13, 43, 2), " 3");
}

TEST(PrintOptions, EscCancelRestartsTheProgram) {
  PrintFolder folder;
  write_shop();
  PrintScreen s;
  s.backend.type("R");
  for (int i = 0; i < 3; ++i) s.backend.press(kF2);
  s.backend.type("6");
  s.backend.press(kEsc);
  // Esc on the options restarts the program, so the Print menu is drawn again and then waits for a
  // key that never comes.
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(s.text(10, 35, 7), "Printer");
}

// ---------------------------------------------------------------------------------------------
// Printing: the counter, the keyboard, the end of the run

struct PrintingRun {
  PrintFolder folder;
  PrintScreen s;
  // end_of_run is false, so the job ends at "G". Each test queues its own keys for the printing
  // loop and the count screen.
  explicit PrintingRun(int records, int copies = 1) {
    write_shop(records);
    testing::type_report_job(s.backend, {.copies = copies, .end_of_run = false});
  }
  void run() { EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted); }
  int count_of(const std::string& text) const {
    const std::string printed = folder.printed();
    int count = 0;
    // The search restarts one character after each match, so every occurrence is counted. "item"
    // matches record values only, never the field name "Item".
    for (std::size_t at = printed.find(text); at != std::string::npos;
         at = printed.find(text, at + 1))
      ++count;
    return count;
  }
};

TEST(Printing, CounterCountLineAndTheEndOfTheRun) {
  PrintingRun run(7);
  // With 1000 quiet looks, no look without waiting during the run finds a key. on_key then fires
  // only when the waiting read at the end of the run takes the Enter, so the checks see the final
  // count screen.
  run.s.backend.quiet_looks = 1000;  // the Enter is read by the end of the run only
  run.s.backend.press(kEnter);
  run.s.backend.on_key = [&](KeyCode key) {
    if (key != kEnter) return;
    EXPECT_EQ(run.s.text(4, 12, 55), "Printing......     F2-Stop    F3-Continue    Esc-Abort ");
    EXPECT_EQ(run.s.text(5, 37, 5), "    7");
    EXPECT_EQ(run.s.text(24, 2, 8), "Count: 7");
    EXPECT_EQ(run.s.text(25, 35, 9), "Press \x11\xC4\xD9");
  };
  run.run();
  EXPECT_EQ(run.count_of("item"), 7);
  // The count line is also written once into the printer output. After the Enter, the program
  // restarts into the Print menu.
  EXPECT_EQ(run.count_of("Count: 7"), 1);
  EXPECT_EQ(run.s.text(10, 35, 7), "Printer") << "restarted";
}

TEST(Printing, NothingToPrintShowsNotFound) {
  PrintingRun run(0);
  run.s.backend.press(kEnter);
  run.s.backend.on_key = [&](KeyCode key) {
    if (key != kEnter) return;
    EXPECT_EQ(run.s.text(10, 35, 9), "Not Found");
    EXPECT_EQ(run.s.text(24, 2, 8), "Count: 0");
  };
  run.run();
  // With no records, nothing at all reaches the printer file.
  EXPECT_EQ(run.folder.printed(), "");
}

TEST(Printing, EscEndsTheCopyWithItsEndMaterial) {
  PrintingRun run(10);
  // Three quiet looks let three records through. Esc is found at the fourth look, and the run
  // stops with four records and one "Count: 4" line of end material.
  run.s.backend.quiet_looks = 3;
  run.s.backend.press(kEsc);
  run.s.backend.press(kEnter);
  run.run();
  EXPECT_EQ(run.count_of("item"), 4);
  EXPECT_EQ(run.count_of("Count: 4"), 1);
}

TEST(Printing, EscDuringTheSecondOfThreeCopiesEndsTheRunAfterThatCopy) {
  PrintingRun run(5, 3);
  // The first copy's five records use five looks, and the second copy's first record uses one
  // more. Esc then ends the second copy at two records, and the third copy is never started.
  run.s.backend.quiet_looks = 5 + 1;  // the whole first copy, then one record of the second
  run.s.backend.press(kEsc);
  run.s.backend.press(kEnter);
  run.run();
  EXPECT_EQ(run.count_of("Count: 5"), 1);
  EXPECT_EQ(run.count_of("Count: 2"), 1);
  EXPECT_EQ(run.count_of("Count:"), 2) << "no third copy";
}

TEST(Printing, F2StopsUntilF3OrEsc) {
  {
    PrintingRun run(6);
    // F2 is found at the second look. While stopped, the "zz" keys are read and dropped until F3
    // resumes, and all six records print.
    run.s.backend.quiet_looks = 1;
    run.s.backend.press(kF2);
    run.s.backend.type("zz");  // taken and ignored while stopped
    run.s.backend.press(kF3);
    run.s.backend.press(kEnter);
    run.run();
    EXPECT_EQ(run.count_of("item"), 6);
  }
  {
    PrintingRun run(6);
    run.s.backend.quiet_looks = 1;
    // Esc while stopped ends the job at once. Two records and their count line are written.
    run.s.backend.press(kF2);
    run.s.backend.press(kEsc);
    run.s.backend.press(kEnter);
    run.run();
    EXPECT_EQ(run.count_of("item"), 2);
    EXPECT_EQ(run.count_of("Count: 2"), 1);
  }
}

TEST(Printing, WhileStoppedByF2ThePrinterHasEveryRecordPrintedSoFar) {
  PrintingRun run(6);
  run.s.backend.quiet_looks = 1;
  run.s.backend.press(kF2);
  run.s.backend.type("z");
  run.s.backend.press(kF3);
  run.s.backend.press(kEnter);
  std::string printed_while_stopped;
  run.s.backend.on_key = [&](KeyCode key) {
    // on_key fires when the 'z' is taken during the stop. The printer file at that moment must
    // already hold record 2 and nothing of record 3.
    if (key == ordinary_key('z')) printed_while_stopped = run.folder.printed();
  };
  run.run();
  EXPECT_NE(printed_while_stopped.find("item2 "), std::string::npos);
  EXPECT_EQ(printed_while_stopped.find("item3"), std::string::npos);
  EXPECT_EQ(run.count_of("item"), 6);
}

TEST(Printing, OtherKeysStayInTheBufferAndDoNotDisturbTheRun) {
  PrintingRun run(6);
  // "q" is neither F2, F3 nor Esc. The run goes on to print all six records.
  run.s.backend.type("q");
  run.s.backend.press(kEnter);
  run.run();
  EXPECT_EQ(run.count_of("item"), 6);
  EXPECT_EQ(run.count_of("Count: 6"), 1);
}

TEST(Printing, PauseBetweenPagesWaitsForF3AndEscEndsTheJob) {
  ConfigRecord config = PrintFolder::print_test_config();
  config.pause_between_pages = 8;
  config.page_length = 24;
  // With four records a page, page 1 holds items 1 to 4 and page 2 holds items 5 to 8.
  config.printed_lines = 8;  // four records a page
  config.print_page_numbers = 0;
  config.print_date = 1;
  PrintFolder folder(config);
  write_shop(12);
  PrintScreen s;
  testing::type_report_job(s.backend, {.end_of_run = false});
  // No look during printing finds a key, so F3, Esc and Enter are taken only by the waits at the
  // page pauses and at the end of the run.
  s.backend.quiet_looks = 1000;  // only the pauses read keys
  bool pause_shown = false;
  s.backend.on_key = [&](KeyCode key) {
    if (key == kF3) {
      // The check is made when the F3 is taken, which is while the pause line is on row 4.
      pause_shown = s.text(4, 12, 41) == "End of page:    F3-Continue     Esc-Abort";
    }
  };
  s.backend.press(kF3);   // after page 1
  s.backend.press(kEsc);  // after page 2: the record is still printed, then the job ends
  s.backend.press(kEnter);
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  EXPECT_TRUE(pause_shown);
  const std::string printed = folder.printed();
  // Esc at the pause after page 2 still lets record 9 print. The job then ends with "Count: 9",
  // and item10 never appears.
  EXPECT_NE(printed.find("item9 "), std::string::npos);
  EXPECT_EQ(printed.find("item10"), std::string::npos);
  EXPECT_NE(printed.find("Count: 9"), std::string::npos);
}

TEST(Printing, TheScreenIsShownNowAndThenNotAfterEveryRecord) {
  PrintingRun run(3000);
  run.s.backend.press(kEnter);
  run.run();
  EXPECT_EQ(run.count_of("Count: 3000"), 1);
  // With 3000 records, fewer than 300 presents means the screen is updated on average less than
  // once every ten records.
  EXPECT_LT(run.s.backend.presents, 300);
}

}  // namespace
}  // namespace qv

// ---------------------------------------------------------------------------------------------
// Custom menu

namespace qv {
namespace {

std::string crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  // Every line gets CR LF, including the last, so a file built from it ends with a line break.
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A two-item menu: item 1 runs the target with the script, item 2 leaves.
std::string two_item_menu(const std::string& title, const std::string& target,
                          const std::string& script) {
  // The lines after the title come in triples of item text, script and target. "Leave" has an
  // empty script and target 9.
  return crlf({"2 4 10 30 13", "RE", title, "Run", script, target, "Leave", "", "9"});
}

TEST(PrintCustomMenu, TheDatabasesOwnFileWinsAndDrivesReport) {
  PrintFolder folder;
  write_shop();
  // The shared QORVALEP.ATO exists too. The title "Own" on row 4 proves that SHOPP.ATO, found from
  // the upper-cased "shop", was the one used.
  testing::write_host_file(folder.folder.path / "QORVALEP.ATO", two_item_menu("Shared", "1", ""));
  // Target 10 runs Report; its script's Esc leaves the settings screen for the menu again.
  testing::write_host_file(folder.folder.path / "SHOPP.ATO", two_item_menu("Own", "10", "#"));
  PrintScreen s;
  s.backend.press(kEnter);
  s.backend.type("e");
  EXPECT_EQ(run_print(s.console, {"shop"}), ProgramEnd::kLeft);
  EXPECT_TRUE(s.backend.script.empty());
  EXPECT_EQ(s.text(4, 13, 3), "Own");
  EXPECT_EQ(s.text(5, 12, 3), "Run");
  // The Print menu's title never appears on row 10, so the custom menu replaces it for the whole
  // run.
  EXPECT_EQ(s.text(10, 35, 7).find("Printer"), std::string::npos);
}

TEST(PrintCustomMenu, TargetsBeyondTheMenuRunReportOthersAreErrorFive) {
  struct Case {
    int target;
    bool report;
  };
  // The cases sit at the edges: 10 and 256 run Report, while 0, 257 and -1 raise error 5.
  for (const Case& c : {Case{10, true}, Case{256, true}, Case{0, false}, Case{257, false},
                        Case{-1, false}}) {
    PrintFolder folder;
    write_shop();
    PrintScreen s;
    PrintState state{.ui = {.console = s.console}, .command_line = {"SHOP"}};
    start_up(state);
    // Report opens the settings screen and waits for a key. The queued Esc lets
    // dispatch_print_menu return kBackToMenu; in the error cases it is never read.
    s.backend.press(kEsc);  // leaves the report settings
    if (c.report) {
      EXPECT_EQ(dispatch_print_menu(state, c.target), PrintMenuOutcome::kBackToMenu);
      EXPECT_EQ(state.command, PrintCommand::kReport) << c.target;
      continue;
    }
    try {
      dispatch_print_menu(state, c.target);
      // Reached only if dispatch_print_menu returned instead of throwing, which fails the case for
      // that target.
      ADD_FAILURE() << c.target;
    } catch (const QvError& e) {
      EXPECT_EQ(e.number, 5) << c.target;
    }
  }
}

// A file that breaks the limits is not used: the Print menu, and row 25 names the file.
TEST(PrintCustomMenu, ABrokenFileLeavesThePrintMenu) {
  PrintFolder folder;
  write_shop();
  // A first line starting with 0 makes SHOPP.ATO unusable. The valid shared QORVALEP.ATO is not
  // used in its place either: the Print menu is shown.
  testing::write_host_file(folder.folder.path / "SHOPP.ATO", "0 4 10 30 13\r\n");
  testing::write_host_file(folder.folder.path / "QORVALEP.ATO", two_item_menu("Shared", "1", ""));
  PrintScreen s;
  EXPECT_THROW(run_print(s.console, {"SHOP"}), InputExhausted);
  EXPECT_EQ(s.text(10, 35, 7), "Printer");
  EXPECT_EQ(s.text(25, 13, 35), "SHOPP.ATO is not a usable menu file");
}

}  // namespace
}  // namespace qv
