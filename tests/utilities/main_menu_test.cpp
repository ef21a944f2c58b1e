#include <gtest/gtest.h>

#include <filesystem>
#include <new>

#include "common/config/config_file.h"
#include "common/screen/error_report.h"
#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/common/temp_folder.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "utilities/program_state.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using namespace testing::key_codes;

std::string box_line(int left, int fill, int right, int width) {
  return std::string(1, static_cast<char>(left)) + std::string(width - 2, static_cast<char>(fill)) +
         std::string(1, static_cast<char>(right));
}

TEST(UtilitiesMainMenu, DrawnAtItsPlaceWithTitleItemsAndShadow) {
  HeadlessScreen s;
  s.backend.press(kEsc);
  run_utilities(s.console, {});
  const ScreenAttributes attrs;

  // Box 1: row 6, column 25, 13 rows by 29 columns; the title on its top line at column 35.
  EXPECT_EQ(s.text(6, 25, 10), box_line(218, 196, 196, 10));
  EXPECT_EQ(s.text(6, 35, 9), "Utilities");
  EXPECT_EQ(s.attr(6, 35), attrs.title_attr);
  EXPECT_EQ(s.attr(6, 25), attrs.border_attr);
  EXPECT_EQ(s.text(18, 25, 29), box_line(192, 196, 217, 29));
  const char* items[] = {"Setup a new data file", "Check file for duplicates",
                         "Reorganize a data file", "Export file", "Lookup table", "Import file",
                         "Defaults", "Use existing format", "File recover", "Password protect",
                         "Esc=exit utilities"};
  for (int k = 0; k < 11; ++k) EXPECT_EQ(s.text(7 + k, 27, 25).find(items[k]), 0u) << k;

  // The shadow: two columns right, one row below, desktop characters kept in attribute 8.
  for (int row = 7; row <= 19; ++row) {
    EXPECT_EQ(s.attr(row, 54), kShadowAttr) << row;
    EXPECT_EQ(s.attr(row, 55), kShadowAttr) << row;
    EXPECT_EQ(s.text(row, 55, 1)[0], static_cast<char>(s.ui.background_char));
  }
  EXPECT_EQ(s.attr(19, 27), kShadowAttr);
  EXPECT_EQ(s.attr(19, 26), attrs.normal_attr);

  // The desktop: a double frame around rows 1-24.
  EXPECT_EQ(s.text(1, 1, 80), box_line(201, 205, 187, 80));
  EXPECT_EQ(s.text(24, 1, 80), box_line(200, 205, 188, 80));
}

TEST(UtilitiesMainMenu, EscLeavesWithTheClockOffAndTheCursorHome) {
  HeadlessScreen s;
  s.backend.press(extended_key(scan::kDown));
  s.backend.press(kEsc);
  EXPECT_EQ(run_utilities(s.console, {"-x"}), ProgramEnd::kLeft);
  EXPECT_FALSE(s.console.clock.on);
  EXPECT_EQ(s.console.video.cursor.row, 1);
  EXPECT_EQ(s.console.video.cursor.column, 1);
  EXPECT_TRUE(s.backend.script.empty());
}

TEST(UtilitiesMainMenu, ACommandRestartsWithTheBarBackOnTheFirstItem) {
  HeadlessScreen s;
  // Down to "Check file for duplicates", ENTER, and Esc-exit in its menu: the command restarts
  // the program.
  s.backend.press(extended_key(scan::kDown));
  s.backend.press(kEnter);
  s.backend.press(kEsc);
  s.backend.type("X");  // ignored by the fresh menu: no item has it
  EXPECT_THROW(run_utilities(s.console, {}), InputExhausted);
  const ScreenAttributes attrs;
  EXPECT_EQ(s.attr(7, 27), attrs.bar_attr);
  EXPECT_EQ(s.attr(8, 27), attrs.menu_attr);
}

TEST(UtilitiesMainMenu, SelectionDispatch) {
  struct Case { int selection; bool exits; bool error5; };
  const Case cases[] = {
      {11, true, false}, {0, true, false},   {12, true, false},  {255, true, false},
      {1, false, false}, {10, false, false}, {-1, false, true}, {256, false, true},
  };
  for (const Case& c : cases) {
    HeadlessScreen s;
    ProgramState state{.ui = {.console = s.console}};
    start_up(state);
    s.backend.press(kEsc);  // leaves a command that asks first (file setup's name prompt)
    if (c.error5) {
      try {
        dispatch_main_menu(state, c.selection);
        ADD_FAILURE() << c.selection;
      } catch (const QvError& e) {
        EXPECT_EQ(e.number, 5);
      }
      continue;
    }
    EXPECT_EQ(dispatch_main_menu(state, c.selection) == MainMenuOutcome::kExitToQv, c.exits)
        << c.selection;
  }
}

TEST(UtilitiesStartUp, TakesColoursBackgroundClockAndFoldersFromTheConfiguration) {
  testing::TempFolder folder;
  ConfigRecord config = default_config();
  config.normal_text_color = 14;
  config.normal_background = 4;
  config.menu_text_color = 15;
  config.menu_background = 2;
  config.background_char = 177;
  config.clock_on = 1;
  config.time_color = 11;
  config.data_folder = "C:\\DATA";
  save_config(config);

  HeadlessScreen s;
  s.backend.time = {2026, 12, 12, 9, 5, 7};
  s.backend.press(kEsc);
  run_utilities(s.console, {});
  EXPECT_EQ(s.attr(2, 2), 0x4E);
  EXPECT_EQ(s.text(2, 2, 1)[0], static_cast<char>(177));
  EXPECT_EQ(s.attr(7, 27), 0x2F);  // item 1 in menu background*16 + menu text after Esc
  EXPECT_EQ(s.text(25, 1, 11), "09:05:07 am");
  EXPECT_EQ(s.attr(25, 1), 0x4B);

  ProgramState state{.ui = {.console = s.console}};
  start_up(state);
  EXPECT_EQ(state.data_path, "C:\\DATA");
}

TEST(ErrorTrap, AFailingStartUpIsReportedOnceThenTheProgramLeaves) {
  testing::TempFolder folder;
  ASSERT_TRUE(std::filesystem::create_directory("QV.CFG"));  // cannot be read as a file
  HeadlessScreen s;
  s.backend.press(kEnter);
  EXPECT_EQ(run_utilities(s.console, {}), ProgramEnd::kStartFailed);
  EXPECT_EQ(s.text(25, 27, 9), "Error 75 ");
  EXPECT_TRUE(s.backend.script.empty());
  EXPECT_FALSE(s.console.clock.on);
}

// A keyboard whose read of one key of the script runs out of memory instead of returning it.
// The screen's row 25 is kept as it is when the next key is read.
class MemoryFailingBackend : public HeadlessBackend {
 public:
  MemoryFailingBackend(KeyCode failing_key, const Console& console)
      : failing_key_(failing_key), console_(console) {}
  std::optional<KeyCode> read_key(int timeout_ms) override {
    std::optional<KeyCode> key = HeadlessBackend::read_key(timeout_ms);
    if (failed_ && row_25_after_failure.empty()) {
      row_25_after_failure = text_at(console_, 25, 1, kScreenColumns);
    }
    if (key && *key == failing_key_ && !failed_) {
      failed_ = true;
      throw std::bad_alloc();
    }
    return key;
  }
  std::string row_25_after_failure;

 private:
  KeyCode failing_key_;
  const Console& console_;
  bool failed_ = false;
};

TEST(ErrorTrap, MemoryRunningOutIsReportedAsErrorSevenAndTheProgramGoesOn) {
  struct Case {
    const char* where;
    std::string keys;  // up to the key whose read fails ('x')
  };
  const Case cases[] = {
      {"the main menu: the program-wide error trap", "x"},
      {"the import's format menu: the command's own handler", "Ix"},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    Console console;
    MemoryFailingBackend backend(ordinary_key('x'), console);
    console.backend = &backend;
    backend.type(c.keys);
    backend.press(kEnter);  // ends the report
    backend.press(kEsc);    // leaves the format menu (a restart) or the program
    backend.press(kEsc);
    EXPECT_EQ(run_utilities(console, {}), ProgramEnd::kLeft) << c.where;
    EXPECT_EQ(backend.row_25_after_failure.substr(26, 9), "Error 7 .") << c.where;
  }
}

TEST(ErrorTrap, MessageAtItsColumnThenWaitsForEnter) {
  struct Case { ProgramKind program; int number; int column; std::string text; };
  const std::string enter = "\x11\xC4\xD9";
  const Case cases[] = {
      {ProgramKind::kUtilities, 53, 27, "File Not Found...press " + enter},
      {ProgramKind::kUtilities, 61, 27, "Error 61 ...press " + enter},
      {ProgramKind::kPrint, 53, 28, "Error 53 ...press " + enter},
  };
  for (const Case& c : cases) {
    HeadlessScreen s;
    s.ui.program = c.program;
    s.backend.type("ab");  // other keys are read and ignored
    s.backend.press(kEnter);
    report_error(s.ui, c.number);
    EXPECT_EQ(s.text(25, c.column, static_cast<int>(c.text.size())), c.text);
    EXPECT_TRUE(s.backend.script.empty());
  }
}

}  // namespace
}  // namespace qv

// ---------------------------------------------------------------------------------------------
// Custom menu

namespace qv {
namespace {

std::string crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Targets 11, 0 and 12-255 leave for qv with the item's script waiting in the keyboard buffer,
// which goes to qv in QV_TYPEAHEAD.
TEST(UtilitiesCustomMenu, LeavingTargetsHandTheScriptOn) {
  for (const char* target : {"11", "0", "12", "255"}) {
    testing::TempFolder folder;
    testing::write_host_file("QORVALEU.ATO",
                             crlf({"1 3 5 30 8", "Q", "To qv", "Leave", "AB+<", target}));
    HeadlessScreen s;
    s.backend.type("q");
    EXPECT_EQ(run_utilities(s.console, {}), ProgramEnd::kLeft) << target;
    EXPECT_EQ(encode_type_ahead(s.console.type_ahead), "41004200003C") << target;
    EXPECT_EQ(s.text(3, 8, 5), "To qv");
    EXPECT_EQ(s.text(4, 7, 5), "Leave");
  }
}

// The script answers the command's own prompts: "Use existing format" with its name typed.
TEST(UtilitiesCustomMenu, TheScriptDrivesTheCommand) {
  testing::TempFolder folder;
  testing::write_host_file("QORVALEU.ATO",
                           crlf({"1 3 5 30 0", "U", "", "Copy a format", "NOSUCH", "8"}));
  HeadlessScreen s;
  s.backend.type("u");
  EXPECT_THROW(run_utilities(s.console, {}), InputExhausted);
  bool typed = false;
  for (int row = 1; row <= 25; ++row) typed = typed || s.row(row).find("NOSUCH") != std::string::npos;
  EXPECT_TRUE(typed);
  EXPECT_TRUE(s.console.type_ahead.empty());
}

// Target 7 runs the Defaults; its script "C" chooses Colors there.
TEST(UtilitiesCustomMenu, TargetSevenWithScriptCOpensTheColourScreen) {
  testing::TempFolder folder;
  testing::write_host_file("QORVALEU.ATO", crlf({"1 3 5 30 0", "D", "", "Colours", "C", "7"}));
  HeadlessScreen s;
  s.backend.type("d");
  EXPECT_THROW(run_utilities(s.console, {}), InputExhausted);
  EXPECT_EQ(s.text(4, 18, 13), "Change colors");
  EXPECT_EQ(s.text(2, 55, 13), "Color choices");
  EXPECT_TRUE(s.console.type_ahead.empty());
}

// A file that breaks its limits, or cannot be read, is not used: the Utilities menu, and row
// 25 names the file.
TEST(UtilitiesCustomMenu, ABrokenFileLeavesTheUtilitiesMenu) {
  for (const bool read_error : {false, true}) {
    testing::TempFolder folder;
    testing::write_host_file("QORVALEU.ATO", crlf({"1 3 5 30 0", "U", "", "Far too long",
                                                   read_error ? "" : "ABCDEFGHIJKLMNOP", "8"}));
    if (read_error) file_faults().read_error_path_part = "QORVALEU";
    HeadlessScreen s;
    s.backend.press(kEsc);
    EXPECT_EQ(run_utilities(s.console, {}), ProgramEnd::kLeft);
    EXPECT_EQ(s.text(6, 35, 9), "Utilities");
    EXPECT_EQ(s.text(25, 13, 38), "QORVALEU.ATO is not a usable menu file");
  }
}

}  // namespace
}  // namespace qv
