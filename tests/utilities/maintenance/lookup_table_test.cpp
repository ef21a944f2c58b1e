// "Lookup table": LOOKUP.TBL read and written byte for byte, damaged files, the pages and their
// editing on the screen, F2's printout and the save.
#include "utilities/maintenance/lookup_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/config/lookup_table_file.h"
#include "common/restart.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "tests/common/temp_folder.h"
#include "tests/support/checkpoint_backend.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "tests/utilities/utilities_screen.h"
#include "utilities/program_state.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using testing::read_host_file;
using testing::TempFolder;
using testing::write_host_file;
using namespace testing::key_codes;

// Joins the QV_MAINTENANCE_EXPECTED folder and the name with "/" so the tests can compare written
// bytes against a stored reference file.
std::string expected_file(const std::string& name) {
  return read_host_file(std::string(QV_MAINTENANCE_EXPECTED) + "/" + name);
}

TEST(LookupTableFile, ReadsWhatIsThereAndNeverMoreThan200) {
  // The file lays out the count line, then every input item, then every lookup item. Here 250
  // items K1..K250 are followed by L1..L250.
  std::string many = " 250\r\n";
  for (int k = 1; k <= 250; ++k) many += "K" + std::to_string(k) + "\r\n";
  for (int k = 1; k <= 250; ++k) many += "L" + std::to_string(k) + "\r\n";
  // Each case pairs the raw file bytes with the entries the parser should return. The label is
  // printed when an expectation fails.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<LookupEntry> entries;
  };
  // Absent lookup items come back empty, and a bad count gives no entries. Negative, non-numeric
  // or trailing-text counts all count as bad. An oversized count still yields the items actually
  // present.
  const std::vector<Case> cases = {
      {"as written", " 2\r\nAB\r\n X \r\nAlpha\r\n blanks \r\n",
       {{"AB", "Alpha"}, {" X ", " blanks "}}},
      {"LF line ends, no end at the last line", "2\nAB\nCD\nAlpha\nGamma",
       {{"AB", "Alpha"}, {"CD", "Gamma"}}},
      {"more announced than held: what is there, paired by position",
       " 3\r\nAB\r\nCD\r\nEF\r\nAlpha\r\n", {{"AB", "Alpha"}, {"CD", ""}, {"EF", ""}}},
      {"more announced than held, input items cut short", " 5\r\nAB\r\n", {{"AB", ""}}},
      {"negative count", "-2\r\nAB\r\nCD\r\n", {}},
      {"not a number", "two\r\nAB\r\nCD\r\n", {}},
      {"a number with more after it", " 2x\r\nAB\r\nCD\r\n", {}},
      {"zero", " 0\r\n", {}},
      {"empty file", "", {}},
      {"a count beyond any file", " 99999999999999999999\r\nAB\r\n", {{"AB", ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_lookup_table(c.bytes), c.entries) << c.what;

  // 250 announced: the first 200, each with the lookup item at its own position.
  const std::vector<LookupEntry> first_200 = parse_lookup_table(many);
  // This is an ASSERT so that indexing entry 199 below stays within the vector.
  ASSERT_EQ(first_200.size(), 200u);
  // Pairing uses the announced 250. L1 is found after all 250 input items, not after the first
  // 200.
  EXPECT_EQ(first_200[0], (LookupEntry{"K1", "L1"}));
  EXPECT_EQ(first_200[199], (LookupEntry{"K200", "L200"}));
}

TEST(LookupTableFile, SavesTheEntriesWithAnInputItemSortedByIt) {
  TempFolder folder;
  // An absent file reads as an empty table.
  EXPECT_TRUE(read_lookup_table().empty());  // no file
  // The entry with an empty input item is left out of the file.
  write_lookup_table({{"ZETA", "Last"}, {"", "no input item"}, {"AB", "Alpha"}, {"XYZ", "Ex"}});
  EXPECT_EQ(read_host_file("LOOKUP.TBL"), expected_file("LOOKUP.TBL"));
  // Byte order: "a" after "Z", "\x80" after both; equal items both kept.
  write_lookup_table({{"a", "1"}, {"\x80", "2"}, {"Z", "3"}, {"Z", "4"}});
  // Sorting compares unsigned bytes: "Z" (0x5A) comes before "a" (0x61), which comes before 0x80.
  // The two "Z" entries keep their given order, so lookups 3 then 4.
  EXPECT_EQ(read_host_file("LOOKUP.TBL"), " 4\r\nZ\r\nZ\r\na\r\n\x80\r\n3\r\n4\r\n1\r\n2\r\n");
  // The save leaves only LOOKUP.TBL in the folder.
  EXPECT_EQ(testing::folder_entries("."), std::vector<std::string>{"LOOKUP.TBL"});
}

TEST(LookupTablePrintout, HeadingRuleAndTwoHundredLines) {
  // All 200 rows are printed, including the default empty entries.
  std::vector<LookupEntry> entries(200);
  entries[0] = {"AB", "Alpha"};
  entries[199] = {"A_CODE_OF_12", "x"};
  const std::vector<std::string> lines = split_text_lines(lookup_table_printout(entries, false));
  // 202 lines = heading + rule + 200 entry rows.
  ASSERT_EQ(lines.size(), 202u);
  EXPECT_EQ(lines[0], "Number    Input item" + std::string(20, ' ') + "Lookup item");
  EXPECT_EQ(lines[1], std::string(70, '-'));
  // A row is the number right-aligned in 3 columns, then 6 spaces, then the input item padded to
  // 20, then the lookup item.
  EXPECT_EQ(lines[2], "  1      AB" + std::string(18, ' ') + "Alpha");
  // An empty entry still carries the 20-column input field but nothing after it.
  EXPECT_EQ(lines[3], "  2      " + std::string(20, ' '));
  EXPECT_EQ(lines[201], "200      A_CODE_OF_12" + std::string(8, ' ') + "x");
  const std::string laser = lookup_table_printout(entries, true);
  // With the laser flag set, the printout ends with CR LF and a form feed.
  EXPECT_EQ(laser.substr(laser.size() - 4), "x\r\n\f");
}

// The utilities program on a headless screen, run into "Lookup table"; checks run part-way
// through the key script (then).
struct LookupScreen : testing::UtilitiesScreen {
  // True when the command ended with a restart, false when the script was used up first.
  bool run() { return UtilitiesScreen::run(lookup_table) == End::kRestart; }
};

TEST(LookupTableCommand, TypedRowsAreSavedSortedAndUpperCased) {
  struct Case {
    const char* what;
    std::function<void(LookupScreen&)> script;  // then Esc and the save question
    // An empty string means the saved file must equal the stored reference.
    std::string saved;                          // "" = compare with expected/LOOKUP.TBL
  };
  const std::vector<Case> cases = {
      {"rows 1, 2 and 5; xyz becomes XYZ",
       [](LookupScreen& l) {
         l.type("zeta");
         // Enter moves from the input item to the lookup item of the same row.
         l.keys({kEnter});
         l.type("Last");
         // Down moves to the input item of the next row. Later, three Downs go from row 2 to row
         // 5.
         l.keys({kDown});
         l.type("xyz");
         l.keys({kEnter});
         l.type("Ex");
         l.keys({kDown, kDown, kDown});
         // Input items are saved upper-cased, while lookup items keep their case.
         l.type("ab");
         l.keys({kEnter});
         l.type("Alpha");
       },
       ""},
      {"a lookup item without input item is not saved; equal input items both are",
       [](LookupScreen& l) {
         // Row 1 gets a lookup item but no input item, so the save drops it.
         l.keys({kEnter});
         l.type("orphan");
         l.keys({kDown});
         l.type("ab");
         l.keys({kEnter});
         l.type("one");
         l.keys({kDown});
         l.type("AB");
         l.keys({kEnter});
         l.type("two");
       },
       " 2\r\nAB\r\nAB\r\none\r\ntwo\r\n"},
      {"PgUp on page 1 goes to entries 181-200; PgDn from there back to 1",
       [](LookupScreen& l) {
         // PgUp on the first page wraps to the last page, entries 181-200. Screen rows 3 to 22
         // hold 20 entries.
         l.keys({kPgUp});
         l.then([&l] {
           EXPECT_EQ(l.s.text(3, 12, 9), "181      ");
           EXPECT_EQ(l.s.text(22, 12, 3), "200");
         });
         // "q" goes into entry 181, the only entry saved.
         l.type("q");
         l.keys({kDown, kPgDn});
         l.then([&l] { EXPECT_EQ(l.s.text(3, 12, 3), "  1"); });
         l.keys({kPgDn});
         l.then([&l] { EXPECT_EQ(l.s.text(3, 12, 3), " 21"); });
         l.keys({kPgUp, kPgUp});
         // The second PgUp wraps back to 181. The input field at column 21 shows "Q" upper-cased,
         // padded to 12.
         l.then([&l] { EXPECT_EQ(l.s.text(3, 21, 12), "Q" + std::string(11, ' ')); });
       },
       " 1\r\nQ\r\n\r\n"},
      {"Up on the first row and Down on the last stay on the page",
       [](LookupScreen& l) {
         // Up on row 1 stays there, so "a" lands in entry 1. The 25 Downs stop at row 20, so "t"
         // lands in entry 20.
         l.keys({kUp});
         l.type("a");
         for (int i = 0; i < 25; ++i) l.keys({kDown});
         l.type("t");
       },
       " 2\r\nA\r\nT\r\n\r\n\r\n"},
  };
  for (const Case& c : cases) {
    // Each case gets its own folder and screen, so no LOOKUP.TBL carries over.
    TempFolder folder;
    LookupScreen l;
    c.script(l);
    l.keys({kEsc});
    // Esc asks "Save changes?" with Y offered. The following Enter accepts it.
    l.then([&l] { EXPECT_EQ(l.s.text(25, 18, 15), "Save changes? Y"); });
    l.keys({kEnter});
    // The result is false if the script ran out before the command ended with a restart.
    ASSERT_TRUE(l.run()) << c.what;
    const std::string saved = read_host_file("LOOKUP.TBL");
    EXPECT_EQ(saved, c.saved.empty() ? expected_file("LOOKUP.TBL") : c.saved) << c.what;
  }
}

TEST(LookupTableCommand, ThePageShowsTheTableAndNoKeepsTheFile) {
  TempFolder folder;
  const std::string file = " 2\r\nAB\r\nCD\r\nAlpha\r\nGamma\r\n";
  write_host_file("LOOKUP.TBL", file);
  LookupScreen l;
  HeadlessScreen& s = l.s;
  // Checks queued before any key run against the first page as loaded from the file.
  l.then([&] {
    // The window over columns 10-71; the heading on its top line from column 22.
    EXPECT_EQ(s.picture(2).substr(9, 62), "+" + std::string(11, '-') + "Input item" +
                                              std::string(11, ' ') + "Lookup item" +
                                              std::string(17, '-') + "+");
    // On screen the input field spans columns 21-41 and the lookup item starts at column 42.
    EXPECT_EQ(s.text(3, 12, 54), "  1      AB" + std::string(19, ' ') + "Alpha" +
                                     std::string(19, ' '));
    EXPECT_EQ(s.text(4, 21, 2), "CD");
    EXPECT_EQ(s.text(4, 42, 5), "Gamma");
    // The last page row, screen row 22, shows entry 20.
    EXPECT_EQ(s.text(22, 12, 3), " 20");
    EXPECT_EQ(s.picture(23).substr(9, 3), "+--");
    EXPECT_EQ(s.text(25, 17, 44),
              "\x18\x19   \x11\xC4\xD9   Esc-Exit   F2-Print   PgUp   PgDn");
    // Editing starts on the input item of entry 1.
    EXPECT_EQ(s.attr(3, 21), l.state.ui.attrs.input_attr);  // the cell being edited
  });
  l.keys({kEnter});  // to the lookup item of entry 1
  l.type("x");
  // Answering N to the save question leaves the file byte for byte as written, despite the typed
  // "x".
  l.keys({kEsc, key('N')});
  ASSERT_TRUE(l.run());
  EXPECT_EQ(read_host_file("LOOKUP.TBL"), file);
}

TEST(LookupTableCommand, F2PrintsAllEntriesOrBeepsWhenThePrinterIsNotReady) {
  TempFolder folder;
  write_host_file("LOOKUP.TBL", " 1\r\nAB\r\nAlpha\r\n");
  // QV_PRINTER redirects printer output into this file, so the printout can be read back.
  const std::string printer = (folder.path / "PRINTER.OUT").string();
  ::setenv("QV_PRINTER", printer.c_str(), 1);
  ::setenv("QV_CHARSET", "cp437", 1);
  printer_faults() = {};
  {
    LookupScreen l;
    // Laser mode makes the expected printout end with a form feed.
    l.state.config.laser_printer = 1;
    l.keys({kF2});
    l.then([&] {
      EXPECT_EQ(l.s.text(25, 17, 8), "\x18\x19   \x11\xC4\xD9");
      EXPECT_EQ(l.s.console.beeps, 0);
    });
    l.keys({kEsc, key('N')});
    ASSERT_TRUE(l.run());
    std::vector<LookupEntry> entries(200);
    entries[0] = {"AB", "Alpha"};
    // F2 prints all 200 rows, not just the one entry in the file.
    EXPECT_EQ(read_host_file(printer), lookup_table_printout(entries, true));
  }
  {
    // This simulates a printer that is not ready. F2 then beeps once instead of printing.
    printer_faults().gone = true;
    LookupScreen l;
    l.keys({kF2});
    l.then([&] { EXPECT_EQ(l.s.console.beeps, 1); });
    l.keys({kEsc, key('N')});
    ASSERT_TRUE(l.run());
    // Faults are reset so later tests print normally.
    printer_faults() = {};
  }
  ::unsetenv("QV_PRINTER");
  ::unsetenv("QV_CHARSET");
}

TEST(LookupTableCommand, FromTheMainMenuAnUnreadableTableIsReportedAndTheProgramRestarts) {
  TempFolder folder;
  // A folder named LOOKUP.TBL makes reading the table fail.
  ASSERT_TRUE(std::filesystem::create_directory("LOOKUP.TBL"));
  testing::CheckpointBackend keyboard;
  HeadlessScreen s;
  s.console.backend = &keyboard;
  keyboard.press(key('L'));
  // Pressing L from the main menu reports "Error 75" on the bottom line.
  keyboard.then([&] { EXPECT_EQ(s.text(25, 27, 9), "Error 75 "); });
  keyboard.press(kEnter);
  // Enter acknowledges the error, and the program restarts into the Utilities menu.
  keyboard.then([&] { EXPECT_EQ(s.text(6, 35, 9), "Utilities"); });
  keyboard.press(kEsc);
  EXPECT_EQ(run_utilities(s.console, {}), ProgramEnd::kLeft);
  // Every queued check was reached.
  EXPECT_EQ(keyboard.checks_left(), 0u);
}

}  // namespace
}  // namespace qv
