// The macro editor, the macro printout and the save of QV.MAC.
#include "utilities/defaults/macros.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/printer.h"
#include "tests/common/temp_folder.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using namespace testing::key_codes;

// Pads a shown line with blanks to the 60 columns of the macro's text and description fields, so a
// whole screen field can be compared in one go.
std::string padded(const std::string& text) { return text + std::string(60 - text.size(), ' '); }

// Gives macro n the text "text n" and the description "about n", so the number read back from a
// field tells which macro is on screen.
MacroTable numbered_macros() {
  MacroTable macros;
  for (int n = 1; n <= kMacroCount; ++n) {
    macros.texts[n - 1] = "text " + std::to_string(n);
    macros.descriptions[n - 1] = "about " + std::to_string(n);
  }
  return macros;
}

// Each case queues its keys, runs the editor once and checks the box, the labels, the key name and
// both fields of the macro left on screen. Macros 1-10 are the Shift keys, 11-20 Ctrl and 21-30
// Alt, and paging wraps at both ends.
TEST(EditMacros, WindowAndPagingThroughTheThirtyMacros) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // before the final Esc
    int shown;
    const char* key_name;
  };
  // Eleven PgDn steps from macro 1 reach macro 12, the second of the Ctrl group, so its key name
  // is Ctrl F2.
  const std::vector<KeyCode> eleven_pgdn(11, kPgDn);
  const Case cases[] = {
      {"macro 1 first", {}, 1, "Shift  F 1    "},
      {"PgUp on 1 shows 30", {kPgUp}, 30, "Alt  F 10    "},
      {"PgDn on 30 shows 1", {kPgUp, kPgDn}, 1, "Shift  F 1    "},
      {"macro 12", eleven_pgdn, 12, "Ctrl  F 2    "},
      {"ENTER and Down stay on the macro", {kEnter, kDown, kPgDn, kUp}, 2, "Shift  F 2    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScreen s;
    ProgramState state{.ui = {.console = s.console}, .macros = numbered_macros()};
    for (KeyCode key : c.keys) s.backend.press(key);
    // The Esc queued last ends the editor, so edit_macros returns instead of running out of keys.
    s.backend.press(kEsc);
    edit_macros(state);

    // Rows 14 and 21 are the top and bottom lines of the 62-column box starting at column 9; the
    // bottom line carries the key hints.
    EXPECT_EQ(s.picture(14).substr(9, 62), "+" + std::string(60, '-') + "+");
    EXPECT_EQ(s.picture(21).substr(9, 62),
              "+" + std::string(15, '-') + "\x18\x19    Esc    PgUp    PgDn" +
                  std::string(20, '-') + "+");
    EXPECT_EQ(s.text(15, 12, 6), "Macro:");
    EXPECT_EQ(s.text(18, 12, 12), "Description:");
    const std::string key_name = c.key_name;
    // The key name is compared padded to 15 columns, so a longer name left over from an earlier
    // macro would show up as a mismatch.
    EXPECT_EQ(s.text(15, 20, 15), key_name + std::string(15 - key_name.size(), ' '));
    EXPECT_EQ(s.text(16, 11, 60), padded("text " + std::to_string(c.shown)));
    EXPECT_EQ(s.text(19, 11, 60), padded("about " + std::to_string(c.shown)));
    // Once the editor has been left, the text field is drawn in the normal attribute.
    EXPECT_EQ(s.attr(16, 11), s.ui.attrs.normal_attr);
    // Only paging keys were pressed, so the changed flag stays clear and the table still equals
    // the one passed in.
    EXPECT_FALSE(state.macros_changed);
    EXPECT_EQ(state.macros, numbered_macros());
  }
}

// What is typed is kept, also on Esc, and the macro keys play it at once; save_macros writes
// QV.MAC from it and clears the flag.
TEST(EditMacros, TypedTextIsKeptPlayedAndSaved) {
  testing::TempFolder folder;
  HeadlessScreen s;
  ProgramState state{.ui = {.console = s.console}};
  // Text "ab", ENTER to the description "cd", Down to the text: "Z" over "a", F2 edits the
  // text again: "Y" over "Z", Esc.
  s.backend.type("ab");
  s.backend.press(kEnter);
  s.backend.type("cd");
  s.backend.press(kDown);
  s.backend.type("Z");
  s.backend.press(kF2);
  s.backend.type("Y");
  s.backend.press(kEsc);
  edit_macros(state);
  // F2 puts the cursor back at the start of the text, and the "Y" typed there replaces the "Z",
  // leaving "Yb".
  EXPECT_EQ(state.macros.texts[0], "Yb");
  EXPECT_EQ(state.macros.descriptions[0], "cd");
  // The macro keys take the new text during the edit itself, before any save.
  EXPECT_EQ(state.ui.macro_keys.texts[0], "Yb");
  EXPECT_TRUE(state.macros_changed);

  save_macros(state);
  EXPECT_FALSE(state.macros_changed);
  std::string expected = "Yb\r\n";
  for (int n = 2; n <= 30; ++n) expected += "\r\n";
  expected += "cd\r\n";
  for (int n = 32; n <= 60; ++n) expected += "\r\n";
  EXPECT_EQ(testing::read_host_file("QV.MAC"), expected);
  // The save leaves no file in the folder other than QV.MAC.
  EXPECT_EQ(testing::folder_entries(folder.path), std::vector<std::string>{"QV.MAC"});
}

TEST(PrintMacros, ThreePagesOfTenKeysAndABeepWhenNotReady) {
  testing::TempFolder folder;
  HeadlessScreen s;
  ProgramState state{.ui = {.console = s.console}, .macros = numbered_macros()};
  // Index 20 is macro 21, the Alt F1 key; its angle-bracket and ampersand tokens reach the printer
  // unchanged.
  state.macros.texts[20] = "<ESC>&dateyy&";  // Alt-F1, printed as stored
  // QV_PRINTER sends the printout to this host file, which is read back below.
  const std::string printer = (folder.path / "printed.txt").string();
  ::setenv("QV_PRINTER", printer.c_str(), 1);
  ::setenv("QV_CHARSET", "cp437", 1);
  print_macros(state);

  std::string expected;
  const char* groups[] = {"Shift", "Ctrl", "Alt"};
  for (int group = 0; group < 3; ++group) {
    // Each group of ten keys fills one page: a heading line, then for each key a line with " k"
    // and the text, the description, and a blank line, and a form feed to end the page.
    expected += std::string(groups[group]) + " F1-F10\r\n";
    for (int key = 1; key <= 10; ++key) {
      // n numbers the macros across the groups; for example group 2, key 1 gives 21.
      const int n = group * 10 + key;
      expected += " " + std::to_string(key) + " " + state.macros.texts[n - 1] + "\r\n";
      expected += "about " + std::to_string(n) + "\r\n\r\n";
    }
    expected += "\f";
  }
  EXPECT_EQ(testing::read_host_file(printer), expected);
  EXPECT_NE(expected.find(" 1 <ESC>&dateyy&\r\n"), std::string::npos);

  // With the printer reported gone, print_macros beeps once and writes nothing. The fault is reset
  // straight away so that later printing is not affected.
  printer_faults().gone = true;
  print_macros(state);
  printer_faults() = {};
  EXPECT_EQ(s.console.beeps, 1);
  EXPECT_EQ(testing::read_host_file(printer), expected);  // nothing more printed
  ::unsetenv("QV_PRINTER");
  ::unsetenv("QV_CHARSET");
}

}  // namespace
}  // namespace qv
