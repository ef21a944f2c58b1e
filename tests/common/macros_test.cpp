// Playing the keystroke macros: the tokens expanded in table order in any case, the date of the
// program's start, the cut at 15 characters, and the macro keys caught by every key reader.
#include "common/config/macros.h"

#include <gtest/gtest.h>

#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/menu_tables.h"
#include "common/screen/prompts.h"
#include "tests/common/temp_folder.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using namespace testing::key_codes;

// The keys a text puts into the type-ahead buffer, as one character or 0 and the scan code.
std::string buffer_text(const Console& console) {
  std::string text;
  for (const KeyCode& key : console.type_ahead) {
    if (key.extended()) text += std::string(1, '\0') + static_cast<char>(key.scan);
    else text += static_cast<char>(key.ch);
  }
  return text;
}

std::string ext(int scan_code) { return std::string(1, '\0') + static_cast<char>(scan_code); }

TEST(PlayMacro, TokensDatesAndTheCutAtFifteen) {
  struct Case {
    const char* what;
    std::string text;
    std::string keys;
  };
  const Case cases[] = {
      {"tokens in any case", "<esc>1<EnTeR>", "\x1B" "1\r"},
      {"the short date on 7 March 1992", "&DATEYY&", "03-07-92"},
      {"long date then ENTER: 11 keys", "&dateyyyy&<ENTER>", "03-07-1992\r"},
      {"long then short date: cut at 15", "&DATEYYYY&&DATEYY&", "03-07-199203-07"},
      {"an empty macro", "", ""},
      {"extended keys", "<F2><f10><Up><DOWN>x", ext(60) + ext(68) + ext(72) + ext(80) + "x"},
      {"every function key", "<F3><F4><F5><F6><F7><F8><F9>",
       ext(61) + ext(62) + ext(63) + ext(64) + ext(65) + ext(66) + ext(67)},
      // 14 characters, then F2: its character 0 would be the 15th and is dropped with it.
      {"a cut inside an extended key", "ABCDEFGHIJKLMN<F2>", "ABCDEFGHIJKLMN"},
      {"a cut after a whole extended key", "ABCDEFGHIJKLM<F2>Z", "ABCDEFGHIJKLM" + ext(60)},
      {"unknown and broken tokens stay", "<F1><ESC<F11>", "<F1><ESC<F11>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder folder;
    HeadlessScreen s;
    s.backend.time = {1992, 3, 7, 10, 0, 0};
    load_macros(s.ui, kUtilitiesMacroLines);
    s.ui.macro_keys.texts[4] = c.text;  // Shift-F5
    stuff_keyboard(s.ui, "waiting");    // discarded by the macro
    play_macro(s.ui, 5);
    EXPECT_EQ(buffer_text(s.console), c.keys);
  }
}

// A macro key read by a menu, by a pointer's key read and by a typed field plays its macro,
// and the reader goes on with the macro's keys.
TEST(PlayMacro, PlaysInMenusPointersAndTypedFields) {
  testing::TempFolder folder;
  testing::write_host_file("QV.MAC", "\r\n<DOWN><down><ENTER>\r\nab<ENTER>\r\n");
  HeadlessScreen s;
  s.ui.menus = load_utilities_menu_table();
  const MacroTable macros = load_macros(s.ui, kPrintMacroLines);
  EXPECT_EQ(macros.texts[1], "<DOWN><down><ENTER>");

  // Shift-F2 in the main menu: Down, Down, ENTER chooses item 3.
  s.backend.press(extended_key(scan::kShiftF1 + 1));
  EXPECT_EQ(run_menu_bar(s.ui, 1), 3);

  // Shift-F3 at a key read: the first key of the macro comes next.
  s.backend.press(extended_key(scan::kShiftF1 + 2));
  read_menu_key(s.ui);
  EXPECT_EQ(s.ui.key.key_char, 'a');

  // Shift-F3 in a typed field: "ab" and ENTER.
  s.console.type_ahead.clear();
  s.backend.press(extended_key(scan::kShiftF1 + 2));
  set_cursor(s.console, 5, 5);
  EXPECT_EQ(input_text(s.ui, 10).text, "ab");
}

// The print program reads the 30 texts only; a missing file leaves every macro empty.
TEST(LoadMacros, PrintProgramReadsTheTextsOnly) {
  testing::TempFolder folder;
  HeadlessScreen s;
  EXPECT_EQ(load_macros(s.ui, kUtilitiesMacroLines), MacroTable{});
  std::string lines;
  for (int n = 1; n <= 60; ++n) lines += "line " + std::to_string(n) + "\r\n";
  testing::write_host_file("QV.MAC", lines);
  const MacroTable all = load_macros(s.ui, kUtilitiesMacroLines);
  EXPECT_EQ(all.descriptions[29], "line 60");
  const MacroTable texts = load_macros(s.ui, kPrintMacroLines);
  EXPECT_EQ(texts.texts[29], "line 30");
  EXPECT_EQ(texts.descriptions[0], "");
  EXPECT_EQ(s.ui.macro_keys.texts[0], "line 1");
}

}  // namespace
}  // namespace qv
