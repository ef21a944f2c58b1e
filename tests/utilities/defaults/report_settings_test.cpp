/*
 * Drives the report settings screen from a scripted keyboard and checks both the screen and the
 * configuration it edits. ReportRun pairs one headless screen with the default configuration. Its
 * edit() queues Down presses to reach a setting, an ENTER to open it and each entry followed by
 * ENTER; run() then plays the queued keys and reports whether the screen was left. The cases cover
 * the screen layout, the accepted range of each number, the codes stored for the yes/no settings,
 * and the rule that printed lines per page stay at most six below the page length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/config_file.h"
#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "utilities/defaults/report_settings.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using namespace testing::key_codes;

struct ReportRun {
  HeadlessScreen s;
  ConfigRecord config = default_config();  // page length 66, printed lines 60
  ReportRun() {
    s.ui.menus = load_utilities_menu_table();
    apply_screen_settings(config, s.ui);
  }
  // As in the printer defaults, false means the keys ran out while the screen was still open.
  bool run() {
    try {
      report_settings(s.ui, config);
      return true;
    } catch (const InputExhausted&) {
      return false;
    }
  }
  // ENTER on setting `number` (1-12) from the top, then the entries, each ended with ENTER.
  void edit(int number, const std::vector<std::string>& entries) {
    // The Down presses count from wherever the pointer is. edit() assumes it is on setting 1, and
    // edit(1, ...) just presses ENTER on the current setting.
    for (int i = 1; i < number; ++i) s.backend.press(kDown);
    s.backend.press(kEnter);
    for (const std::string& entry : entries) {
      s.backend.type(entry);
      s.backend.press(kEnter);
    }
  }
};

TEST(ReportSettings, ScreenWithLabelsValuesAndPointer) {
  ReportRun r;
  r.run();
  const HeadlessScreen& s = r.s;
  EXPECT_EQ(s.text(8, 33, 15), "Report Settings");
  // Label at column 12, the value from column 42: a number with its leading blank and the
  // blanks that clear a longer old one, a character or Y/N at column 43.
  struct Row {
    const char* label;
    const char* shown;
  };
  const Row rows[] = {
      {"Total separator", " ="},      {"Subtotal separator", " -"},
      {"Field names underline", " -"}, {"Pause between pages", " N"},
      {"Page length", " 66  "},       {"Printed lines/page", " 60  "},
      {"Left margin (0-25)", " 0 "},  {"Spaces between columns (1-9)", " 2"},
      {"Line spacing (1-2)", " 1"},   {"Print record number", " N"},
      {"Print page numbers", " Y"},   {"Print date", " Y"},
  };
  for (int i = 0; i < 12; ++i) {
    const std::string label = rows[i].label;
    // Setting i+1 is on row 10+i.
    EXPECT_EQ(s.text(10 + i, 12, static_cast<int>(label.size())), label) << i;
    const std::string shown = rows[i].shown;
    EXPECT_EQ(s.text(10 + i, 42, static_cast<int>(shown.size())), shown) << label;
    // At the start the pointer character 0x10 is in column 11 on the first setting only.
    EXPECT_EQ(s.text(10 + i, 11, 1), i == 0 ? "\x10" : " ") << label;
  }
  // The key hints are on row 25.
  EXPECT_EQ(s.text(25, 20, 32), "Esc-Exit  \x18\x19-Select   \x11\xC4\xD9 Change");
}

TEST(ReportSettings, Entries) {
  struct Case {
    const char* what;
    int number;
    std::vector<std::string> entries;  // refused ones first; a final Esc ends the edit if left
    int ConfigRecord::*setting;        // nullptr for the total separator
    int value;
  };
  // Page length is accepted in 24-112 and lowers printed lines to six below it (60 gives 54).
  // Printed lines must be at least 8, the left margin 0-25 and not empty, spaces 1-9 and line
  // spacing 1-2. Yes/no settings store codes: pause Y gives 8, record number Y gives 16, page
  // numbers N gives 0, and print date Y gives -1 while N gives 1. Lower case is accepted, and "x"
  // is asked again.
  const Case cases[] = {
      {"page length 60 lowers the printed lines", 5, {"60"}, &ConfigRecord::printed_lines, 54},
      {"page length 23 and 113 refused", 5, {"23", "113", "112"}, &ConfigRecord::page_length, 112},
      {"printed lines 7 refused, 8 the least", 6, {"7", "8"}, &ConfigRecord::printed_lines, 8},
      {"left margin 26 and empty refused", 7, {"26", "", "25"}, &ConfigRecord::left_margin, 25},
      {"spaces 0 refused", 8, {"0", "9"}, &ConfigRecord::column_spacing, 9},
      {"line spacing 3 refused", 9, {"3", "2"}, &ConfigRecord::line_spacing, 2},
      {"pause Y stores 8", 4, {"x", "y"}, &ConfigRecord::pause_between_pages, 8},
      {"record number Y stores 16", 10, {"Y"}, &ConfigRecord::print_record_number, 16},
      {"page numbers N stores 0", 11, {"n"}, &ConfigRecord::print_page_numbers, 0},
      {"print date y stores -1", 12, {"y"}, &ConfigRecord::print_date, -1},
      {"print date N stores 1", 12, {"N"}, &ConfigRecord::print_date, 1},
      {"a blank separator is empty and asked again", 1, {" ", "*"}, nullptr, '*'},
  };
  for (const Case& c : cases) {
    ReportRun r;
    // print_date starts at the opposite of what the case expects, so the expected value can only
    // come from the entry.
    r.config.print_date = c.value == -1 ? 1 : -1;
    r.edit(c.number, c.entries);
    // A refused entry leaves the field open for the next one. After the last accepted entry the
    // keys run out, so run() reports false.
    EXPECT_FALSE(r.run()) << c.what;
    // The total separator has no member pointer in its case and is read directly.
    const int stored = c.setting != nullptr ? r.config.*c.setting : r.config.total_separator;
    EXPECT_EQ(stored, c.value) << c.what;
  }
}

TEST(ReportSettings, PrintedLinesAboveThePageLengthLessSixRefused) {
  ReportRun r;
  // A page length of 64 allows at most 58 printed lines, so 59 is refused, and Esc keeps the old
  // 50.
  r.config.page_length = 64;
  r.config.printed_lines = 50;
  r.edit(6, {"59"});
  r.s.backend.press(kEsc);
  EXPECT_FALSE(r.run());
  EXPECT_EQ(r.config.printed_lines, 50);
  ReportRun again;
  again.config.page_length = 64;
  again.edit(6, {"59", "58"});
  EXPECT_FALSE(again.run());
  EXPECT_EQ(again.config.printed_lines, 58);
}

TEST(ReportSettings, ShownAtOnceAfterTheEntry) {
  ReportRun r;
  // Setting page length to 60 lowers printed lines to 54. Seven Down presses from setting 5 reach
  // setting 12, print date, where edit(1, ...) presses ENTER.
  r.edit(5, {"60"});
  r.s.backend.press(kDown);
  r.s.backend.press(kDown);
  r.s.backend.press(kDown);
  r.s.backend.press(kDown);
  r.s.backend.press(kDown);
  r.s.backend.press(kDown);
  r.s.backend.press(kDown);
  r.edit(1, {"n"});  // the pointer is on print date
  EXPECT_FALSE(r.run());
  // Rows 14 and 15 show settings 5 and 6 with their new values as soon as the entry is taken.
  EXPECT_EQ(r.s.text(14, 42, 5), " 60  ");
  EXPECT_EQ(r.s.text(15, 42, 5), " 54  ");
  // Row 21 is print date; the pointer has moved there and left row 14.
  EXPECT_EQ(r.s.text(21, 43, 1), "N");
  EXPECT_EQ(r.s.text(21, 11, 1), "\x10");
  EXPECT_EQ(r.s.text(14, 11, 1), " ");
}

TEST(ReportSettings, EscKeepsTheValueAndLeaves) {
  ReportRun r;
  r.edit(5, {});
  r.s.backend.type("30");
  // This Esc cancels the typed 30, so the page length stays at 66.
  r.s.backend.press(kEsc);  // ends the edit
  r.s.backend.press(kEsc);  // leaves the screen
  EXPECT_TRUE(r.run());
  EXPECT_EQ(r.config.page_length, 66);
}

}  // namespace
}  // namespace qv
