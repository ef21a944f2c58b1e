/*
 * Drives the line editor on a headless screen and checks what each entry point returns, what the
 * field's cells show, and where the cursor, its shape and the attributes end up. Each case queues
 * its keys on the backend's script before the editor runs, and the editor reads them in order.
 * When the script runs out before an ending key, the editor throws InputExhausted, so several
 * tests use a short script to look at a field that is still open. start_field, edit_field and
 * input_field are also called directly, with the cursor or the text set by hand.
 */
#include "common/screen/line_editor.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "common/screen/prompts.h"
#include "common/screen/key_readers.h"
#include "platform/errors.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using namespace testing::key_codes;

// A key script: texts are typed as ordinary keys, KeyCodes pressed as they are.
using Stroke = std::variant<std::string, KeyCode>;

// Queues the strokes in the order given; get_if picks out the text strokes, and every other stroke
// is a KeyCode.
void script(HeadlessScreen& s, const std::vector<Stroke>& strokes) {
  for (const Stroke& stroke : strokes) {
    if (const auto* text = std::get_if<std::string>(&stroke)) s.backend.type(*text);
    else s.backend.press(std::get<KeyCode>(stroke));
  }
}

// The field's top-left cell. Expected cursor columns count from here, so a cursor of 13 means
// three cells in.
constexpr int kRow = 5;
constexpr int kColumn = 10;

enum class Variant { kText, kNumber, kTextWithDefault, kNumberWithDefault };

// The plain variants start empty whatever the start text.
TypedLine run_variant(UiState& ui, Variant variant, int width, const std::string& start) {
  // The plain variants get no start text, which is why the "no default for plain fields" case
  // returns an empty text.
  switch (variant) {
    case Variant::kText: return input_text(ui, width);
    case Variant::kNumber: return input_number(ui, width);
    case Variant::kTextWithDefault: return input_text(ui, width, start);
    case Variant::kNumberWithDefault: return input_number(ui, width, start);
  }
  // Reached only for a value outside the four enumerators.
  return {};
}

// key_char and key_scan default to an Enter ending, so only the Esc, F2 and F3 cases set them; an
// extended key gives key_char 0 and its scan code.
struct FieldCase {
  const char* what;
  Variant variant;
  int width;
  std::string start_text;  // the text the field starts with
  std::vector<Stroke> keys;
  std::string text;        // the text returned
  int cursor_column;       // where the cursor was left
  int key_char = key_char::kEnter;
  int key_scan = 0;
};

TEST(InputText, EditsTheFieldAndReturnsTheTextUpToTheLastNonBlank) {
  // Worked case "last cell typed over": with width 3 the cursor stays on the last cell, column 12,
  // after C, so D replaces C. In "numbers only" the letters and the blank are dropped, leaving
  // 12-3.4 with the cursor at 10 + 6.
  const FieldCase cases[] = {
      {"Up and PgDn do nothing", Variant::kText, 10, "", {"AB", kUp, kPgDn, "C", kEnter},
       "ABC", 13},
      {"Tab and Down resume", Variant::kText, 10, "", {"A", kTab, kDown, "B", kEnter}, "AB", 12},
      {"numbers only", Variant::kNumber, 10, "", {"12a-3.x4 ", kEnter}, "12-3.4", 16},
      {"numeric default kept", Variant::kNumberWithDefault, 6, "1.5", {kEnd, "0", kEnter},
       "1.50", 14},
      {"last cell typed over", Variant::kText, 3, "", {"ABCD", kEnter}, "ABD", 12},
      {"no default for plain fields", Variant::kText, 5, "OLD", {kEnter}, "", 10},
      {"blanks inside and leading kept", Variant::kTextWithDefault, 7, "AB  C  ", {kEnter},
       "AB  C", 10},
      {"leading blanks", Variant::kTextWithDefault, 7, "  X", {kEnter}, "  X", 10},
      {"default longer than the field", Variant::kTextWithDefault, 3, "ABCDEF", {kEnter},
       "ABC", 10},
      {"overtype", Variant::kTextWithDefault, 5, "ABCD", {kRight, "XY", kEnter}, "AXYD", 13},
      {"Ins inserts and the last character falls off", Variant::kTextWithDefault, 5, "ABCDE",
       {kRight, kIns, "X", kEnter}, "AXBCD", 12},
      {"Ins twice overtypes", Variant::kTextWithDefault, 5, "ABC", {kIns, kIns, "X", kEnter},
       "XBC", 11},
      {"insert mode lasts through resumes", Variant::kTextWithDefault, 6, "ABC",
       {kIns, "X", kUp, "Y", kEnter}, "XYABC", 12},
      {"Alt-End blanks the field", Variant::kTextWithDefault, 5, "ABC",
       {kRight, kRight, kAltEnd, "Z", kEnter}, "Z", 11},
      {"Backspace deletes to the left", Variant::kTextWithDefault, 5, "ABCD",
       {kRight, kRight, kBackspace, kEnter}, "ACD", 11},
      {"Backspace on the first cell does nothing", Variant::kTextWithDefault, 5, "AB",
       {kBackspace, "X", kEnter}, "XB", 11},
      {"Backspace after typing into the last cell", Variant::kText, 3, "",
       {"ABC", kBackspace, kEnter}, "AC", 11},
      {"Del pulls the rest left", Variant::kTextWithDefault, 5, "ABCD", {kRight, kDel, kEnter},
       "ACD", 11},
      {"End goes after the last non-blank", Variant::kTextWithDefault, 6, "A B",
       {kEnd, "C", kEnter}, "A BC", 14},
      {"End in a full field stays on the last cell", Variant::kTextWithDefault, 3, "ABC",
       {kEnd, "X", kEnter}, "ABX", 12},
      {"Home", Variant::kTextWithDefault, 5, "AB", {kRight, kRight, kHome, "X", kEnter}, "XB",
       11},
      {"Left on the first cell resumes", Variant::kTextWithDefault, 5, "AB",
       {kLeft, "X", kEnter}, "XB", 11},
      {"Right on the last cell resumes", Variant::kTextWithDefault, 2, "AB",
       {kRight, kRight, kRight, "X", kEnter}, "AX", 11},
      {"Esc", Variant::kText, 5, "", {"AB", kEsc}, "AB", 12, key_char::kEsc},
      {"F2", Variant::kText, 5, "", {"AB", kF2}, "AB", 12, 0, scan::kF2},
      {"F3", Variant::kNumber, 5, "", {"7", kF3}, "7", 11, 0, scan::kF3},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScreen s;
    // Twelve '#' cells are wider than any case's field, so the check at kColumn + width can show
    // that nothing was written past the field.
    put_text(s.console, std::string(12, '#'), kRow, kColumn, 0x07);
    set_cursor(s.console, kRow, kColumn);
    script(s, c.keys);
    const TypedLine typed = run_variant(s.ui, c.variant, c.width, c.start_text);

    EXPECT_EQ(typed.text, c.text);
    EXPECT_EQ(typed.ending.key_char, c.key_char);
    EXPECT_EQ(typed.ending.key_scan, c.key_scan);
    std::string on_screen = c.text;
    on_screen.resize(static_cast<std::size_t>(c.width), ' ');
    EXPECT_EQ(s.text(kRow, kColumn, c.width), on_screen);
    EXPECT_EQ(s.text(kRow, kColumn + c.width, 1), "#");  // nothing past the field
    EXPECT_EQ(s.console.video.cursor.row, kRow);
    EXPECT_EQ(s.console.video.cursor.column, c.cursor_column);
    // Every queued key was read, and none was left after the ending key.
    EXPECT_TRUE(s.backend.script.empty());
  }
}

TEST(EditField, EndsWithTheKeyThatLeavesTheField) {
  struct Case {
    const char* what;
    std::string start_text;
    int cursor;
    KeyCode key;
    int code;
  };
  // edit_field returns the key that leaves the field: an ordinary key's character, 8 for
  // Backspace, 9 for Tab, and the negated scan code for extended keys (-62 for F4 here). The
  // cursor is left where it was set.
  const Case cases[] = {
      {"typing into the last cell", "ABC", 2, ordinary_key('x'), 'x'},
      {"Backspace on the first cell", "ABC", 0, kBackspace, 8},
      {"Left on the first cell", "ABC", 0, kLeft, -scan::kLeft},
      {"Right on the last cell", "ABC", 2, kRight, -scan::kRight},
      {"Tab", "ABC", 1, kTab, 9},
      {"another extended key", "ABC", 1, kF4, -62},
      {"a macro key", "ABC", 1, kShiftF1, -scan::kShiftF1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScreen s;
    FieldEdit field = start_field(s.ui, kRow, kColumn, 3, false, c.start_text);
    field.cursor = c.cursor;
    s.backend.press(c.key);
    EXPECT_EQ(edit_field(s.ui, field), c.code);
    EXPECT_EQ(field.cursor, c.cursor);
  }
}

TEST(EditField, AttributesWhileEditingAndAfter) {
  HeadlessScreen s;
  s.ui.attrs.input_attr = 0x71;
  s.ui.attrs.normal_attr = 0x17;
  set_cursor(s.console, kRow, kColumn);
  s.backend.type("AB");
  // The script runs out after AB, so the field is still open and all four of its cells carry
  // input_attr.
  EXPECT_THROW(input_text(s.ui, 4), InputExhausted);  // stopped while the field is open
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.attr(kRow, kColumn + i), 0x71);

  s.backend.press(kEnter);
  // The Enter queued above ends this second field at once. Once the field closes, its cells are
  // redrawn in normal_attr, and the cell after them keeps its 0x07.
  FieldEdit field = start_field(s.ui, kRow, kColumn, 4, false, "AB");
  field.cursor = 2;
  input_field(s.ui, field);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.attr(kRow, kColumn + i), 0x17);
  EXPECT_EQ(s.attr(kRow, kColumn + 4), 0x07);

  // Inside a menu box: bar_attr while editing, menu_attr after; the caller restores.
  s.ui.attrs.bar_attr = 0x0E;
  s.ui.attrs.menu_attr = 0x30;
  // Returns the colours to put back. Until restore_input_colours runs, fields are edited in
  // bar_attr and left in menu_attr, as the checks below show.
  InputColours saved = use_menu_colours_for_input(s.ui);
  set_cursor(s.console, kRow, kColumn);
  s.backend.type("C");
  EXPECT_THROW(input_text(s.ui, 4), InputExhausted);
  EXPECT_EQ(s.attr(kRow, kColumn), 0x0E);
  s.backend.press(kEnter);
  input_field(s.ui, field);
  EXPECT_EQ(s.attr(kRow, kColumn), 0x30);
  restore_input_colours(s.ui, saved);
  EXPECT_EQ(s.ui.attrs.normal_attr, 0x17);
  EXPECT_EQ(s.ui.attrs.input_attr, 0x71);
}

TEST(EditField, CursorShapeShowsTheModeAndIsRestored) {
  struct Case {
    const char* what;
    bool monochrome;
    int first_line, last_line;  // cursor before editing
    std::vector<Stroke> keys;
    int edit_first, edit_last;  // while editing
    std::string text;           // typed into "ABC"
  };
  const Case cases[] = {
      {"colour overtype", false, 6, 7, {"X"}, 6, 7, "XBC"},
      {"colour insert", false, 6, 7, {kIns, "X"}, 3, 7, "XABC"},
      {"monochrome overtype", true, 12, 13, {"X"}, 12, 13, "XBC"},
      {"monochrome insert", true, 12, 13, {kIns, "X"}, 6, 13, "XABC"},
      {"a block cursor starts in insert", false, 0, 7, {"X"}, 3, 7, "XABC"},
      {"three lines is not a block", false, 5, 7, {"X"}, 6, 7, "XBC"},
      {"four lines is a block", false, 4, 7, {"X"}, 3, 7, "XABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScreen s;
    s.ui.monochrome = c.monochrome;
    set_cursor_shape(s.console, c.first_line, c.last_line);
    // Hidden first, so the checks below show that the editor makes the cursor visible while
    // editing.
    hide_cursor(s.console);
    set_cursor(s.console, kRow, kColumn);
    script(s, c.keys);
    EXPECT_THROW(input_text(s.ui, 5, "ABC"), InputExhausted);
    EXPECT_EQ(s.console.video.cursor.first_line, c.edit_first);
    EXPECT_EQ(s.console.video.cursor.last_line, c.edit_last);
    EXPECT_TRUE(s.console.video.cursor.visible);
    EXPECT_EQ(s.text(kRow, kColumn, 4), (c.text + "    ").substr(0, 4));

    // Set back to the caller's shape and hidden again, so the checks after input_field show that
    // both are restored when the field closes.
    set_cursor_shape(s.console, c.first_line, c.last_line);  // as the caller left it
    hide_cursor(s.console);
    s.backend.press(kEnter);
    FieldEdit field = start_field(s.ui, kRow, kColumn, 5, false, "AB");
    input_field(s.ui, field);
    EXPECT_EQ(s.console.video.cursor.first_line, c.first_line);
    EXPECT_EQ(s.console.video.cursor.last_line, c.last_line);
    EXPECT_FALSE(s.console.video.cursor.visible);
  }
}

TEST(InputTextAt, StartsWithTheTextAndEndsOnThePointerKeys) {
  struct Case {
    KeyCode ending;
    bool ends;
  };
  // Enter, Esc, F2, Up, Down, PgUp and PgDn end the field. F3 and F4 are ignored, so the ! that
  // follows is typed and the later Enter ends the field with NAMES!.
  const Case cases[] = {
      {kEnter, true}, {kEsc, true}, {kF2, true}, {kUp, true}, {kDown, true},
      {extended_key(scan::kPgUp), true}, {kPgDn, true}, {kF3, false}, {kF4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ending.ch) * 1000 + c.ending.scan);
    HeadlessScreen s;
    set_cursor(s.console, 1, 1);
    script(s, {kEnd, "S", c.ending, "!", kEnter});
    // The field opens at row 12, column 40 with NAME as its text, wherever the cursor was.
    const TypedLine typed = input_text_at(s.ui, 12, 40, 6, "NAME");
    EXPECT_EQ(s.text(12, 40, 6), c.ends ? "NAMES " : "NAMES!");
    EXPECT_EQ(typed.text, c.ends ? "NAMES" : "NAMES!");
    EXPECT_EQ(typed.ending.key_char, c.ends ? c.ending.ch : key_char::kEnter);
    EXPECT_EQ(typed.ending.key_scan, c.ends ? c.ending.scan : 0);
    EXPECT_EQ(typed.ending.key_text, c.ends ? key_text_of(c.ending) : "\r");
  }
}

// The macro player of the tests: macro 1 types "HI", any other number "?".
int g_played_macro = 0;
// Records which macro number was asked for. The keys queued by stuff_keyboard are read before the
// ! that follows the macro key, as AHI! shows.
void play_test_macro(UiState& ui, int macro_number) {
  g_played_macro = macro_number;
  stuff_keyboard(ui, macro_number == 1 ? "HI" : "?");
}

TEST(InputText, MacroKeysPlayIntoTheFieldAndRepeatRateKeysAreSwallowed) {
  struct Case {
    KeyCode macro_key;
    int macro_number;
    std::string text;
  };
  // Shift-F1 plays macro 1, the key one past Ctrl-F1 plays macro 12, and Alt-F10 plays macro 30,
  // each typing into the field. Alt-1 and Alt-0 call no player and add nothing to the text.
  const Case cases[] = {
      {kShiftF1, 1, "AHI!"},
      {extended_key(scan::kCtrlF1 + 1), 12, "A?!"},
      {extended_key(scan::kAltF10), 30, "A?!"},
      {kAlt1, 0, "A!"},
      {extended_key(scan::kAlt0), 0, "A!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.macro_number);
    HeadlessScreen s;
    s.ui.play_macro = play_test_macro;
    // The global outlives each case, so it is cleared before every case.
    g_played_macro = 0;
    set_cursor(s.console, kRow, kColumn);
    script(s, {"A", c.macro_key, "!", kEnter});
    const TypedLine typed = input_text(s.ui, 8);
    EXPECT_EQ(g_played_macro, c.macro_number);
    EXPECT_EQ(typed.text, c.text);
    EXPECT_EQ(typed.ending.key_char, key_char::kEnter);
  }
}

TEST(StartField, KeepsTheFieldOnTheScreen) {
  HeadlessScreen s;
  // A field running past column 80 goes on at the next row.
  s.backend.type("ABCDE");
  s.backend.press(kEnter);
  // From column 78 with width 5, three cells fit on row 1 and the last two continue at row 2,
  // column 1.
  FieldEdit wrapped = start_field(s.ui, 1, 78, 5, false, "");
  EXPECT_EQ(input_field(s.ui, wrapped).text, "ABCDE");
  EXPECT_EQ(s.text(1, 78, 3), "ABC");
  EXPECT_EQ(s.text(2, 1, 2), "DE");

  // Past the last cell of the screen, and a width below 1.
  s.backend.type("XYZ");
  s.backend.press(kEnter);
  // At row 25, column 79 only two cells remain, so the width is cut to 2. X is typed, Y goes into
  // the last cell, and Z replaces Y, giving XZ.
  FieldEdit at_end = start_field(s.ui, 25, 79, 10, false, "");
  EXPECT_EQ(at_end.width, 2);
  EXPECT_EQ(input_field(s.ui, at_end).text, "XZ");

  set_cursor(s.console, 3, 3);
  s.backend.type("QR");
  s.backend.press(kEnter);
  // A width of 0 gives a single cell: Q goes into it as its last cell and R replaces it, leaving R
  // with a blank after.
  EXPECT_EQ(input_text(s.ui, 0).text, "R");
  EXPECT_EQ(s.text(3, 3, 2), "R ");
}

// A file name of up to 64 characters in a few cells: the cells show the part around the
// cursor while typing and the start of the name when the edit ends.
TEST(InputFileName, ScrollsInsideItsCells) {
  struct Case {
    const char* what;
    std::string start;
    std::vector<Stroke> keys;
    std::string text;           // returned
    std::string while_editing;  // the 8 cells before the last key
  };
  const std::string long_name(70, 'x');
  // In the first case, 15 characters put the cursor after the final v, so the eight cells show the
  // last seven characters plus the cursor's blank cell. In the 64-character case, End stays on the
  // last cell of the full name, and y replaces the 64th x.
  const Case cases[] = {
      {"longer than the cells", "", {"birdstrikes.csv", kEnter}, "birdstrikes.csv", "kes.csv "},
      {"Home scrolls back", "", {"birdstrikes.csv", kHome, kEnter}, "birdstrikes.csv",
       "birdstri"},
      {"End after a long start", "airports_of_the_world.csv", {kEnd, kEnter},
       "airports_of_the_world.csv", "rld.csv "},
      {"Backspace in the scrolled part", "", {"birdstrikes.csvv", kBackspace, kEnter},
       "birdstrikes.csv", "es.csv  "},
      {"Left past the first cell shown", "", {"birdstrikes.csv", kLeft, kLeft, kLeft, kLeft,
       kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kIns, "_", kEnter}, "bird_strikes.csv",
       "_strikes"},
      {"64 characters at most", long_name, {kEnd, "y", kEnter}, std::string(63, 'x') + "y",
       "xxxxxxxy"},
      {"Esc keeps what was typed", "", {"air.csv", kEsc}, "air.csv", "air.csv "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScreen s;
    set_cursor(s.console, kRow, kColumn);
    script(s, c.keys);
    // Stop before the last key to see the cells while editing.
    s.backend.script.pop_back();
    EXPECT_THROW(input_file_name(s.ui, 8, c.start), InputExhausted);
    EXPECT_EQ(s.text(kRow, kColumn, 8), c.while_editing);
    EXPECT_EQ(s.text(kRow, kColumn + 8, 1), " ");  // nothing past the cells

    // A fresh screen runs the whole script to get the returned text; after the edit, the cells
    // show the start of the name.
    HeadlessScreen again;
    set_cursor(again.console, kRow, kColumn);
    script(again, c.keys);
    const TypedLine typed = input_file_name(again.ui, 8, c.start);
    EXPECT_EQ(typed.text, c.text);
    EXPECT_EQ(again.text(kRow, kColumn, 8), (c.text + "        ").substr(0, 8));
  }
}

}  // namespace
}  // namespace qv
