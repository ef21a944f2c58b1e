/*
 * Drives the printer defaults screen from a scripted keyboard and checks what it leaves in the
 * configuration: the 14-byte printer setup codes and their descriptions, the page-number column
 * and format, and the laser printer setting. PrinterRun pairs one headless screen with one
 * configuration, and each run() plays whatever keys are queued until the screen is left or the
 * keys run out. Because the configuration lives in the PrinterRun, a second run() starts from the
 * values the first one stored. The entry parser printer_code_from_entry and the display form
 * printer_code_text are also checked directly, without the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/config/config_file.h"
#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"
#include "utilities/defaults/printer_defaults.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using namespace testing::key_codes;

struct PrinterRun {
  HeadlessScreen s;
  ConfigRecord config = default_config();
  // The utilities menu table and the configuration's screen settings are set up before any run, so
  // the screen starts from the defaults.
  PrinterRun() {
    s.ui.menus = load_utilities_menu_table();
    apply_screen_settings(config, s.ui);
  }
  // True when the printer defaults were left, false when the keys ran out.
  bool run() {
    // The scripted keyboard throws InputExhausted when its keys run out; catching it lets a test
    // inspect the screen in the middle of an edit.
    try {
      printer_defaults(s.ui, config);
      return true;
    } catch (const InputExhausted&) {
      return false;
    }
  }
  // k counts from 1, as on the screen, so code 1 is element 0.
  const std::string& code(int k) const {
    return config.printer_codes[static_cast<std::size_t>(k - 1)].code;
  }
};

// Builds the stored form of a code: the given bytes followed by zero bytes up to the fixed length
// of 14.
std::string code_bytes(std::initializer_list<int> values) {
  std::string code;
  for (int v : values) code += static_cast<char>(v);
  return code + std::string(14 - code.size(), '\0');
}

TEST(PrinterCodes, EntriesAsStoredBytes) {
  struct Case {
    const char* typed;
    std::string code;
  };
  // Parsing stops at the first value outside 0-255 or at a double blank, keeps at most 14 values,
  // rounds decimals (26.6 becomes 27) and reads a word that is not a number as 0. Every byte after
  // the stop stays zero.
  const Case cases[] = {
      {"27 40 115 48 66", code_bytes({27, 40, 115, 48, 66})},
      {"27 300 5", code_bytes({27})},        // stops at a value outside 0-255
      {"27  40", code_bytes({27})},          // stops at two blanks
      {"  27 15", code_bytes({27, 15})},     // leading blanks go
      {"27 x 15", code_bytes({27, 0, 15})},  // a word that is no number is 0
      {"26.6 -1 5", code_bytes({27})},       // rounded; -1 is outside
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", code_bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                                          12, 13, 14})},
  };
  for (const Case& c : cases) EXPECT_EQ(printer_code_from_entry(c.typed), c.code) << c.typed;
  // Each nonzero byte is shown right-aligned in three columns followed by a blank, and zero bytes
  // are left out, so 27, 0, 115, 8 shows as three groups.
  EXPECT_EQ(printer_code_text(code_bytes({27, 0, 115, 8})), " 27 115   8 ");
}

TEST(PrinterCodes, CodeEntryOnTheScreen) {
  PrinterRun r;
  r.s.backend.type("SC27 40 115 48 66");
  r.s.backend.press(kEnter);
  // After the ENTER the screen waits for another key, so the keys run out and run() reports false.
  EXPECT_FALSE(r.run());
  EXPECT_EQ(r.code(1), code_bytes({27, 40, 115, 48, 66}));
  EXPECT_EQ(r.s.text(17, 12, 20), " 27  40 115  48  66 ");
  EXPECT_EQ(r.s.text(14, 33, 14), "Printer code 1");
  EXPECT_EQ(r.s.text(6, 57, 4), "Next");  // box 34 is back

  // While a code is typed: the hints on the bottom line, box 34 gone.
  r.s.backend.type("SC");
  // This run continues on the same screen and configuration as the first one.
  EXPECT_FALSE(r.run());
  EXPECT_EQ(r.s.text(21, 30, 21), "Esc-Cancel   F2-Clear");
  EXPECT_EQ(r.s.text(19, 12, 20), "Printer setup code: ");
  EXPECT_NE(r.s.text(6, 57, 4), "Next");
}

TEST(PrinterCodes, ClearingCancellingAndEmptyEntries) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // after "S" and "C" on code 1
    std::string code;
  };
  const std::string first = default_config().printer_codes[0].code;
  // An empty entry is refused and asked again, so the "7" typed next becomes code 1. F3 drops the
  // typed "5" and asks again, and the Esc that follows keeps the old code.
  const Case cases[] = {
      {"F2 clears", {kF2}, std::string(14, '\0')},
      {"Esc keeps", {key('9'), kEsc}, first},
      {"an empty entry is asked again", {kEnter, key('7'), kEnter}, code_bytes({7})},
      {"F3 is asked again", {key('5'), kF3, kEsc}, first},
  };
  for (const Case& c : cases) {
    PrinterRun r;
    r.s.backend.type("SC");
    for (KeyCode k : c.keys) r.s.backend.press(k);
    EXPECT_FALSE(r.run());
    EXPECT_EQ(r.code(1), c.code) << c.what;
  }
}

TEST(PrinterCodes, DescriptionEntry) {
  PrinterRun r;
  r.s.backend.type("SDCondensed");
  r.s.backend.press(kEnter);
  // "N" steps to code 2 before "D" opens its description, and F2 clears it.
  r.s.backend.type("ND");  // code 2: cleared with F2
  r.s.backend.press(kF2);
  EXPECT_FALSE(r.run());
  // Descriptions are stored padded with blanks to 16 characters.
  EXPECT_EQ(r.config.printer_codes[0].description, "Condensed       ");
  EXPECT_EQ(r.config.printer_codes[1].description, std::string(16, ' '));
  EXPECT_EQ(r.s.text(15, 12, 29), "Description:                 ");
}

TEST(PrinterCodes, NextAndPreviousWrap) {
  struct Case {
    const char* keys;
    int shown;
  };
  // There are six codes and both directions wrap: one P from code 1 shows code 6, and six N steps
  // come back to code 1.
  const Case cases[] = {
      {"SP", 6}, {"SN", 2}, {"SPPPPPP", 1}, {"SNNNNNN", 1}, {"SNNNNN", 6},
  };
  for (const Case& c : cases) {
    PrinterRun r;
    r.s.backend.type(c.keys);
    EXPECT_FALSE(r.run());
    // The compared text includes the trailing blank, so a two-digit code number would not match.
    EXPECT_EQ(r.s.text(14, 33, 15), "Printer code " + std::to_string(c.shown) + " ") << c.keys;
  }
  PrinterRun r;
  r.s.backend.type("S");
  r.s.backend.press(kEsc);  // Esc-exit leaves the screen
  // Only Esc leaves the screen, and then run() reports true.
  EXPECT_TRUE(r.run());
}

TEST(PageNumbers, Position) {
  struct Case {
    const char* typed;  // over the field that starts with 35
    bool asked_again;
    int column;
  };
  // Columns 0-240 are accepted. 241 and -1 are refused and asked again; the queued Esc then
  // cancels and keeps 35. An empty entry is stored as 0.
  const Case cases[] = {
      {"12", false, 12}, {"240", false, 240}, {"241", true, 35}, {"-1", true, 35},
      {"", false, 0},  // the digits deleted: empty is 0
  };
  for (const Case& c : cases) {
    PrinterRun r;
    r.s.backend.type("PP");
    // The two Del presses remove both digits of the shown 35, so the ENTER that follows submits an
    // empty entry.
    if (std::string(c.typed).empty()) r.s.backend.press(kDel), r.s.backend.press(kDel);
    r.s.backend.type(c.typed);
    r.s.backend.press(kEnter);
    if (c.asked_again) r.s.backend.press(kEsc);
    EXPECT_TRUE(r.run()) << c.typed;
    EXPECT_EQ(r.config.page_number_column, c.column) << c.typed;
  }
  PrinterRun r;
  r.s.backend.type("PP");
  EXPECT_FALSE(r.run());
  EXPECT_EQ(r.s.text(12, 23, 19), "Column position= 35");
  EXPECT_EQ(r.s.text(14, 23, 31), "Select column for page number: ");
  EXPECT_EQ(r.s.text(14, 58, 3), "35 ");
  EXPECT_EQ(r.s.text(15, 37, 10), "Esc-Cancel");
  EXPECT_EQ(r.s.attr(15, 37), r.s.ui.attrs.title_attr);
  // The column being entered is drawn in the menu bar attribute.
  EXPECT_EQ(r.s.attr(14, 58), r.s.ui.attrs.bar_attr);  // edited in the menu colours
}

TEST(PageNumbers, Format) {
  PrinterRun r;
  r.s.backend.type("PF");
  EXPECT_FALSE(r.run());
  EXPECT_EQ(r.s.text(12, 23, 31), "Current format= Page #         ");
  EXPECT_EQ(r.s.text(14, 23, 20), "Page number format: ");
  PrinterRun typed;
  typed.s.backend.type("PFFolio #");
  typed.s.backend.press(kEnter);
  EXPECT_TRUE(typed.run());
  // The format is stored padded with blanks to 15 characters.
  EXPECT_EQ(typed.config.page_number_format, "Folio #        ");
  PrinterRun cancelled;
  cancelled.s.backend.type("PFxx");
  cancelled.s.backend.press(kEsc);
  EXPECT_TRUE(cancelled.run());
  // Esc cancels the typed text and leaves the old format in place.
  EXPECT_EQ(cancelled.config.page_number_format, "Page #         ");
}

TEST(LaserPrinter, YesNoSetting) {
  PrinterRun r;
  // Y stores 1 and N stores 0. Either choice leaves the screen, so each run() reports true, and
  // the second run works on the same configuration.
  r.s.backend.type("LY");
  EXPECT_TRUE(r.run());
  EXPECT_EQ(r.config.laser_printer, 1);
  r.s.backend.type("LN");
  EXPECT_TRUE(r.run());
  EXPECT_EQ(r.config.laser_printer, 0);
}

}  // namespace
}  // namespace qv
