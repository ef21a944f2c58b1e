/*
 * Checks the menu layer against a headless screen: the built-in utilities and print menu tables,
 * drawing and erasing boxes with their shadows, the highlight bar that returns a chosen item,
 * dialog windows and line clearing, and the two-column field pointer. Each test builds a
 * MenuScreen, which puts the program's table and distinct attributes into ui. It then queues keys
 * on the backend and compares raw characters, letter pictures of attributes or whole video pages.
 * Keys are queued before the call that reads them. A call that runs out of keys throws
 * InputExhausted, and an empty backend script afterwards shows every queued key was read.
 */
#include "common/screen/menu.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/screen/field_columns.h"
#include "common/screen/menu_tables.h"
#include "platform/errors.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using namespace testing::key_codes;

// Esc among a box's hot keys.
const std::string kEscHotKey(1, '\x1B');

// Distinct working attributes, so an attribute picture tells every use apart.
constexpr ScreenAttributes kTestAttrs{.normal_attr = 0x17, .input_attr = 0x71,
                                      .menu_attr = 0x70, .bar_attr = 0x0F,
                                      .border_attr = 0x7E, .title_attr = 0x74};

// Every test screen gets kTestAttrs and the table of its program; the print program selects the
// print table and any other kind selects the utilities table, so the default screen is the
// utilities one.
struct MenuScreen : HeadlessScreen {
  explicit MenuScreen(ProgramKind program = ProgramKind::kUtilities) {
    ui.program = program;
    ui.attrs = kTestAttrs;
    ui.menus = program == ProgramKind::kPrint ? load_print_menu_table()
                                              : load_utilities_menu_table();
  }
  // Reads the raw character byte at a 1-based row and column, for checks where a picture would
  // hide the exact character.
  std::uint8_t ch(int r, int c) const { return char_at(console, r, c); }
  // Queues the codes in order on the backend; nothing is read until a menu call asks for a key, so
  // each key a call needs must be queued before that call.
  void keys(const std::vector<KeyCode>& codes) {
    for (KeyCode k : codes) backend.press(k);
  }
};

// Lists a box's texts by its 1-based number: first_item is the 0-based index of its first text in
// table.items, so the texts run from first_item to first_item + item_count - 1, and at() throws
// std::out_of_range for a bad box or text index.
std::vector<std::string> box_items(const MenuTable& table, int box_number) {
  const MenuBox& box = table.boxes.at(box_number - 1);
  std::vector<std::string> out;
  for (int k = 1; k <= box.item_count; ++k) out.push_back(table.items.at(box.first_item + k - 1));
  return out;
}

// ---------------------------------------------------------------------------------------------
// The built-in tables

TEST(MenuTables, CountsOfTextsBoxesAndMacroTokens) {
  MenuTable utilities = load_utilities_menu_table();
  MenuTable print = load_print_menu_table();
  EXPECT_EQ(utilities.items.size(), 151u);
  EXPECT_EQ(utilities.boxes.size(), 37u);
  EXPECT_EQ(print.items.size(), 68u);
  EXPECT_EQ(print.boxes.size(), 15u);
  // Both programs carry a macro token list of 15 entries; only its two ends and indices 1, 9 and
  // 10 are pinned here.
  for (const MenuTable* table : {&utilities, &print}) {
    ASSERT_EQ(table->macro_tokens.size(), 15u);
    EXPECT_EQ(table->macro_tokens.front(), "<ESC>");
    EXPECT_EQ(table->macro_tokens[1], "<F2>");
    EXPECT_EQ(table->macro_tokens[9], "<F10>");
    EXPECT_EQ(table->macro_tokens[10], "<ENTER>");
    EXPECT_EQ(table->macro_tokens.back(), "&DATEYY&");
  }
  // The last text of each table is the last item of its last box.
  EXPECT_EQ(utilities.items.back(), "Esc=cancel");
  // The last box's first_item + item_count equals the number of texts, so no text stands after the
  // last box; utilities ends at 151 with 151 texts, print at 68 with 68.
  EXPECT_EQ(utilities.boxes.back().first_item + utilities.boxes.back().item_count, 151);
  EXPECT_EQ(print.boxes.back().first_item + print.boxes.back().item_count, 68);
}

TEST(MenuTables, BoxesHoldTheirTexts) {
  struct Case {
    ProgramKind program;
    int box;
    std::vector<std::string> items;
  };
  // Texts used by several boxes are written once here and reused in the cases below.
  const std::vector<std::string> yes_no = {"Yes", "No"};
  const std::vector<std::string> comparisons = {"Included in", "Less than", "Greater than",
                                                "Equal to",    "Not equal", "Does not include"};
  const Case cases[] = {
      {ProgramKind::kUtilities, 1,
       {"Setup a new data file", "Check file for duplicates", "Reorganize a data file",
        "Export file", "Lookup table", "Import file", "Defaults", "Use existing format",
        "File recover", "Password protect", "Esc=exit utilities"}},
      {ProgramKind::kUtilities, 6, comparisons},
      {ProgramKind::kUtilities, 7, {}},  // frames have no items
      {ProgramKind::kUtilities, 9, yes_no},
      {ProgramKind::kUtilities, 10, yes_no},
      {ProgramKind::kUtilities, 18, yes_no},
      {ProgramKind::kUtilities, 23, yes_no},
      {ProgramKind::kUtilities, 14, {"Done", "Z=Next search item  OR", "Esc=cancel"}},
      {ProgramKind::kUtilities, 24, {"  OK  ", "Esc=cancel"}},
      {ProgramKind::kUtilities, 28, {}},
      {ProgramKind::kUtilities, 30,
       {"Peachtext", "Fixed length", "Comma delimited", "Text editor", "Qorvale"}},
      {ProgramKind::kUtilities, 33, {"Yes", "No", "Esc=cancel"}},
      {ProgramKind::kUtilities, 36,
       {"", "Field name", "Length", "Places", "Character", "Date", "Update", "Year", "Note",
        "Numeric", "Protected", "Invisible", "Uppercase", "1stCaps"}},
      {ProgramKind::kUtilities, 37, {"Edit macros", "Print macros", "Esc=cancel"}},
      {ProgramKind::kPrint, 1,
       {"Report", "Labels", "Print defined report", "Vertical format", "Define a report",
        "Get directory", "Forms", "Send printer code", "Exit printer"}},
      {ProgramKind::kPrint, 3,
       {"1  search", "2  sort", "3  fast sort", "4  search + sort", "5  fast search + sort",
        "6  all records", "Esc=exit"}},
      {ProgramKind::kPrint, 4, comparisons},
      {ProgramKind::kPrint, 5,
       {"Done", "Next search item  AND", "Z=Next search item  OR", "Esc=cancel"}},
      {ProgramKind::kPrint, 8, {"Done", "Esc=cancel"}},
      {ProgramKind::kPrint, 11, {"Ascending", "Descending"}},
      {ProgramKind::kPrint, 13, {"1", "2", "3", "4", "5", "6", "Esc-exit"}},
      {ProgramKind::kPrint, 15,
       {"Use a search filter", "Enter the search criteria", "Esc=cancel"}},
  };
  MenuTable utilities = load_utilities_menu_table();
  MenuTable print = load_print_menu_table();
  // Each case looks up its table by program, and a failure message names the program and the box.
  for (const Case& c : cases) {
    const MenuTable& table = c.program == ProgramKind::kPrint ? print : utilities;
    EXPECT_EQ(box_items(table, c.box), c.items)
        << (c.program == ProgramKind::kPrint ? "print" : "utilities") << " box " << c.box;
  }
  // The prompt positions share one pair of texts, and print box 11 the start of box 10.
  for (int box : {10, 11, 16, 18, 23})
    EXPECT_EQ(utilities.boxes[box - 1].first_item, utilities.boxes[8].first_item) << box;
  // Print box 11 starts at box 10's first text, so box 10 also begins with the Ascending and
  // Descending texts; likewise the utilities boxes checked just above begin with box 9's Yes and
  // No.
  EXPECT_EQ(print.boxes[10].first_item, print.boxes[9].first_item);
}

TEST(MenuTables, HotKeysWithEscAndPositions) {
  MenuTable utilities = load_utilities_menu_table();
  MenuTable print = load_print_menu_table();
  // hot_keys holds one character per item in item order, with Esc appended for a cancelling entry;
  // letters may repeat, as N, M, T and S do in box 17.
  EXPECT_EQ(utilities.boxes[16].hot_keys, "NNMMMMTSSSTNP" + kEscHotKey);
  EXPECT_EQ(utilities.boxes[0].hot_keys, "SCRELIDUFP" + kEscHotKey);
  EXPECT_EQ(utilities.boxes[29].hot_keys, "PFCTQ" + kEscHotKey);  // Esc past the last item
  // The string "0" marks a box with no hot keys: box 36 has 14 items yet only this one character,
  // and the loop below skips such boxes.
  EXPECT_EQ(utilities.boxes[35].hot_keys, "0");
  EXPECT_EQ(print.boxes[0].hot_keys, "RLPVDGFSE");
  EXPECT_EQ(print.boxes[1].hot_keys, "1234567" + kEscHotKey);

  // Box 36 covers rows 4 to 20 and columns 17 to 59, since its last row is row + height - 1 = 4 +
  // 17 - 1 and its last column is column + width - 1 = 17 + 43 - 1.
  const MenuBox& box36 = utilities.boxes[35];
  EXPECT_EQ(box36.row, 4);
  EXPECT_EQ(box36.column, 17);
  EXPECT_EQ(box36.height, 17);
  EXPECT_EQ(box36.width, 43);

  // Every box with hot keys has one per item (Esc may stand past the last item), and every
  // drawn box with its shadow starts on the screen.
  for (const MenuTable* table : {&utilities, &print}) {
    for (std::size_t b = 0; b < table->boxes.size(); ++b) {
      const MenuBox& box = table->boxes[b];
      // A box with keys has either exactly one key per item or one extra key, which must be Esc;
      // box 30, for example, has five items and six keys.
      if (box.hot_keys != "0") {
        const int keys = static_cast<int>(box.hot_keys.size());
        EXPECT_TRUE(keys == box.item_count ||
                    (keys == box.item_count + 1 && box.hot_keys.back() == '\x1B'))
            << "box " << b + 1;
      }
      // Only the box itself must fit the 25 by 80 screen; its shadow, one row lower and two
      // columns further right, may still run off it, as box 27's does in a later test.
      EXPECT_LE(box.row + box.height - 1, 25) << "box " << b + 1;
      EXPECT_LE(box.column + box.width - 1, 80) << "box " << b + 1;
    }
  }
}

// build_menu_table throws std::logic_error in two cases: a second row whose texts differ from the
// first row's while it carries a trailing 1, and a table whose only row is numbered 2.
TEST(MenuTables, DefectiveRowsAreRefused) {
  const std::vector<MenuTableRow> differing = {
      {1, 5, 5, 0, 0, {"Yes", "No"}, "YN"},
      {2, 6, 5, 0, 0, {"Yes", "Nope"}, "YN", 1},
  };
  EXPECT_THROW(build_menu_table(differing), std::logic_error);
  const std::vector<MenuTableRow> out_of_order = {{2, 5, 5, 0, 0, {"A"}, "A"}};
  EXPECT_THROW(build_menu_table(out_of_order), std::logic_error);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST(DrawMenuBox, UtilitiesMenuOverTheDesktop) {
  MenuScreen s;
  draw_desktop(s.ui);
  draw_menu_box(s.ui, 1);
  draw_menu_items(s.ui, 1);
  // The cursor is put on the top border at column 35 before the title is shown, because
  // show_title_in_title_attr writes at the cursor; row 6 then reads Utilities from column 35 to
  // 43.
  set_cursor(s.console, 6, 35);
  show_title_in_title_attr(s.ui, "Utilities");

  // The desktop's fill shows as '.', so only the box, its title and its items read as text; box 1
  // spans rows 6 to 18 and columns 25 to 53, and rows 2 to 4 and 21 to 23 are not compared.
  const char* text[] = {
      "#==============================================================================#",  // 1
      "H..............................................................................H",  // 5
      "H.......................+---------Utilities---------+..........................H",  // 6
      "H.......................| Setup a new data file     |..........................H",  // 7
      "H.......................| Check file for duplicates |..........................H",  // 8
      "H.......................| Reorganize a data file    |..........................H",  // 9
      "H.......................| Export file               |..........................H",  // 10
      "H.......................| Lookup table              |..........................H",  // 11
      "H.......................| Import file               |..........................H",  // 12
      "H.......................| Defaults                  |..........................H",  // 13
      "H.......................| Use existing format       |..........................H",  // 14
      "H.......................| File recover              |..........................H",  // 15
      "H.......................| Password protect          |..........................H",  // 16
      "H.......................| Esc=exit utilities        |..........................H",  // 17
      "H.......................+---------------------------+..........................H",  // 18
      "H..............................................................................H",  // 19
      "H..............................................................................H",  // 20
      "#==============================================================================#",  // 24
  };
  const int text_rows[] = {1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24};
  for (std::size_t i = 0; i < std::size(text_rows); ++i)
    EXPECT_EQ(s.picture(text_rows[i]), text[i]) << "row " << text_rows[i];

  // The shadow darkens the desktop's characters two columns right and one row down.
  const std::string n5(5, 'n');
  // Attribute letters are n normal, b border, t title, m menu and s shadow. Row 6 has no shadow.
  // The shadow starts on row 7 at columns 54 and 55, beside the right border at 53, and fills row
  // 19 from column 27 to 55. That is the box moved one row down and two columns right, recoloured
  // with its characters unchanged.
  const char* attrs[] = {
      "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",  // 5
      "nnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbtttttttttbbbbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnn",  // 6
      "nnnnnnnnnnnnnnnnnnnnnnnnbmmmmmmmmmmmmmmmmmmmmmmmmmmmbssnnnnnnnnnnnnnnnnnnnnnnnnn",  // 7
      "nnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbssnnnnnnnnnnnnnnnnnnnnnnnnn",  // 18
      "nnnnnnnnnnnnnnnnnnnnnnnnnnsssssssssssssssssssssssssssssnnnnnnnnnnnnnnnnnnnnnnnnn",  // 19
      "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",  // 20
  };
  const int attr_rows[] = {5, 6, 7, 18, 19, 20};
  for (std::size_t i = 0; i < std::size(attr_rows); ++i)
    EXPECT_EQ(s.attr_picture(attr_rows[i]), attrs[i]) << "row " << attr_rows[i];
  // Item rows 8 to 17 match row 7, because draw_menu_items paints every item in menu_attr and
  // draws no bar.
  for (int r = 8; r <= 17; ++r) EXPECT_EQ(s.attr_picture(r), s.attr_picture(7)) << "row " << r;
}

TEST(DrawMenuBox, ShadowNearTheRightEdgeAndPromptPositions) {
  MenuScreen s;
  draw_desktop(s.ui);
  draw_menu_box(s.ui, 34);  // column 55, width 16: the shadow reaches column 72
  // Box 34 spans columns 55 to 70 and rows 5 to 12, so its side shadow fills columns 71 and 72 on
  // rows 6 to 13 and stops before column 73; the character under it keeps the desktop's byte 176.
  for (int r = 6; r <= 13; ++r) {
    EXPECT_EQ(s.attr(r, 71), kShadowAttr) << r;
    EXPECT_EQ(s.attr(r, 72), kShadowAttr) << r;
    EXPECT_EQ(s.attr(r, 73), kTestAttrs.normal_attr) << r;
    EXPECT_EQ(s.ch(r, 72), 176) << r;
  }
  // The bottom shadow row 13 starts at column 57, two right of the box's left column 55, and row
  // 14 below it is untouched.
  EXPECT_EQ(s.attr(13, 57), kShadowAttr);
  EXPECT_EQ(s.attr(14, 60), kTestAttrs.normal_attr);
  EXPECT_EQ(s.attr(5, 71), kTestAttrs.normal_attr);

  // Box 27 ends on column 80, so its right border lands there; the shadow's columns 81 and 82 are
  // cut off, while its bottom row 22 still reaches column 80.
  draw_menu_box(s.ui, 27);  // column 32, width 49: the shadow runs off the screen
  EXPECT_EQ(s.picture(11).substr(31), "+-----------------------------------------------+");
  EXPECT_EQ(s.attr(12, 80), kTestAttrs.border_attr);
  EXPECT_EQ(s.attr(22, 80), kShadowAttr);

  // Boxes at the prompt positions draw nothing: page 0 is the same byte for byte after all six are
  // drawn.
  VideoMemory before = s.console.video;
  for (int box : {9, 10, 11, 16, 23, 24}) draw_menu_box(s.ui, box);  // prompt positions
  EXPECT_EQ(s.console.video.pages[0], before.pages[0]);
}

TEST(DrawMenuBox, EraseRestoresTheDesktopUnderBoxAndShadow) {
  MenuScreen s;
  draw_desktop(s.ui);
  // The video memory before the box is the reference, so erase_menu_box must put back every cell
  // under box 17, its items and its shadow.
  VideoMemory desktop = s.console.video;
  draw_menu_box(s.ui, 17);
  draw_menu_items(s.ui, 17);
  erase_menu_box(s.ui, 17);
  EXPECT_EQ(s.console.video.pages[0], desktop.pages[0]);
}

// ---------------------------------------------------------------------------------------------
// The highlight bar

TEST(RunMenuBar, ArrowsEnterAndHotKeys) {
  struct Case {
    ProgramKind program;
    int box;
    std::vector<KeyCode> keys;
    int chosen;
  };
  // Arrows move the bar without wrapping, and Enter returns the bar's item. A hot key returns its
  // item at once, a lower case letter matching its upper case key. Matching always takes the first
  // equal key, wherever the bar stands, so N after two Downs in box 17 still returns 1. Extended
  // keys never match.
  const Case cases[] = {
      {ProgramKind::kUtilities, 1, {kEnter}, 1},
      {ProgramKind::kUtilities, 1, {kUp, kEnter}, 1},  // no wrap at the top
      {ProgramKind::kUtilities, 1,
       {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
        kEnter},
       11},  // nor at the bottom
      {ProgramKind::kUtilities, 1, {kDown, kDown, kUp, kEnter}, 2},
      {ProgramKind::kUtilities, 1, {key('d')}, 7},            // lower case hot key
      {ProgramKind::kUtilities, 1, {key('x'), kF2, kEnter}, 1},  // not a hot key
      // Del's scan code is the code of "S": an extended key never matches a hot key.
      {ProgramKind::kUtilities, 1, {extended_key(scan::kDel), kEnter}, 1},
      {ProgramKind::kUtilities, 1, {kEsc}, 11},
      {ProgramKind::kUtilities, 17, {key('S')}, 8},  // first occurrence: "Screen field names"
      {ProgramKind::kUtilities, 17, {key('P')}, 13},
      {ProgramKind::kUtilities, 17, {key('T')}, 7},
      {ProgramKind::kUtilities, 17, {kDown, kDown, key('N')}, 1},
      {ProgramKind::kUtilities, 14, {key('Z')}, 2},
      {ProgramKind::kUtilities, 14, {kEsc}, 3},
      {ProgramKind::kUtilities, 37, {kDown, extended_key(scan::kAlt1), kEnter}, 2},
      {ProgramKind::kPrint, 1, {kEsc, key('E')}, 9},  // Esc does nothing in the print menu
      {ProgramKind::kPrint, 1, {kEsc, kDown, kEnter}, 2},
      {ProgramKind::kPrint, 2, {key('7')}, 7},
      {ProgramKind::kPrint, 3, {key('7'), kEsc}, 7},
      {ProgramKind::kPrint, 11, {kEsc, key('D')}, 2},
  };
  // In print box 3 the '7' leaves the bar running and Esc returns item 7, as the script must be
  // empty afterwards; in print boxes 1 and 11 Esc is ignored.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    MenuScreen s(c.program);
    draw_desktop(s.ui);
    draw_menu_box(s.ui, c.box);
    draw_menu_items(s.ui, c.box);
    s.keys(c.keys);
    // run_menu_bar returns the item and also leaves it in ui.selection and the box number in
    // ui.current_box.
    const int chosen = run_menu_bar(s.ui, c.box);
    const std::string label = "case " + std::to_string(i) + " box " + std::to_string(c.box);
    EXPECT_EQ(chosen, c.chosen) << label;
    EXPECT_EQ(s.ui.selection, c.chosen) << label;
    EXPECT_EQ(s.ui.current_box, c.box) << label;
    // An empty script shows every queued key was read before the choice ended.
    EXPECT_TRUE(s.backend.script.empty()) << label;
    // The bar stands on the chosen item only, across the box's interior.
    const MenuBox& box = menu_box(s.ui, c.box);
    // The bar stays on the chosen item: its row box.row + k holds bar_attr across the interior
    // from column + 1 to column + width - 2, and every other item row holds menu_attr.
    for (int k = 1; k <= box.item_count; ++k) {
      const std::uint8_t expected = k == c.chosen ? kTestAttrs.bar_attr : kTestAttrs.menu_attr;
      EXPECT_EQ(s.attr(box.row + k, box.column + 1), expected) << label << " item " << k;
      EXPECT_EQ(s.attr(box.row + k, box.column + box.width - 2), expected)
          << label << " item " << k;
    }
  }
}

TEST(RunMenuBar, HotKeyPastTheLastItemReturnsWithoutABar) {
  MenuScreen s;
  draw_desktop(s.ui);
  draw_menu_box(s.ui, 30);  // five formats; Esc is the sixth hot key
  draw_menu_items(s.ui, 30);
  // The choice is item 6, past the five drawn items, so no item row keeps the bar and the page
  // after the run equals the page before it.
  VideoMemory drawn = s.console.video;
  s.keys({kEsc});
  EXPECT_EQ(run_menu_bar(s.ui, 30), 6);
  EXPECT_EQ(s.ui.selection, 6);
  EXPECT_EQ(s.console.video.pages[0], drawn.pages[0]);  // the bar has gone, nothing else
}

TEST(RunMenuBar, WaitsForKeysWhileNoneChooses) {
  MenuScreen s(ProgramKind::kPrint);
  s.keys({kEsc, kF2, kUp});
  // Esc, F2 and Up choose nothing in the print menu, so run_menu_bar keeps reading until the
  // backend throws InputExhausted; ui.selection still reads 1 because Up at the top does not move
  // the bar.
  EXPECT_THROW(run_menu_bar(s.ui, 1), InputExhausted);
  EXPECT_EQ(s.ui.selection, 1);
}

TEST(PaintItem, OnlyTheBoxsItems) {
  MenuScreen s;
  draw_desktop(s.ui);
  // Box 2's interior covers columns 18 to 35, so painting item 4 colours row 9 from 18 to 35 and
  // leaves the borders at 17 and 36.
  draw_menu_box(s.ui, 2);  // four items, rows 6-9, columns 18-35 inside
  paint_item(s.ui, 2, 4, 0x4F);
  EXPECT_EQ(s.attr(9, 17), kTestAttrs.border_attr);
  EXPECT_EQ(s.attr(9, 18), 0x4F);
  EXPECT_EQ(s.attr(9, 35), 0x4F);
  EXPECT_EQ(s.attr(9, 36), kTestAttrs.border_attr);
  VideoMemory before = s.console.video;
  // Item numbers outside 1 to item_count, here 5 and 0, change nothing on page 0.
  paint_item(s.ui, 2, 5, 0x4F);
  paint_item(s.ui, 2, 0, 0x4F);
  EXPECT_EQ(s.console.video.pages[0], before.pages[0]);
}

// ---------------------------------------------------------------------------------------------
// Dialog windows and the status line

TEST(ClearLines, BlanksThroughRow24AndLeavesRow25) {
  struct Case {
    int first_row;
    int blanked_rows;
  };
  // Rows first_row to 24 become 80 blanks in normal_attr while row 25 keeps its status text; first
  // row 22, for example, blanks three rows, 240 blanks in all.
  for (Case c : {Case{22, 3}, Case{23, 2}, Case{24, 1}}) {
    MenuScreen s;
    draw_desktop(s.ui);
    show_at(s.ui, "status", 25, 1, 0x4E);
    clear_lines(s.ui, c.first_row);
    for (int r = c.first_row; r <= 24; ++r) {
      EXPECT_EQ(s.row(r), std::string(80, ' ')) << c.first_row << " row " << r;
      EXPECT_EQ(s.attr(r, 1), kTestAttrs.normal_attr);
      EXPECT_EQ(s.attr(r, 80), kTestAttrs.normal_attr);
    }
    int blanks = 0;  // the desktop itself has none
    for (int r = 1; r <= 24; ++r)
      for (char ch : s.row(r)) blanks += ch == ' ' ? 1 : 0;
    // The desktop has no blank cells, so this count proves nothing outside the cleared rows was
    // blanked.
    EXPECT_EQ(blanks, c.blanked_rows * 80) << c.first_row;
    // The row just above the cleared block still shows the desktop.
    EXPECT_EQ(s.picture(c.first_row - 1).substr(0, 2), "H.") << c.first_row;
    EXPECT_EQ(s.text(25, 1, 6), "status");
  }
  MenuScreen s;
  show_at(s.ui, "status", 25, 1, 0x4E);
  // clear_status_line blanks row 25 in normal_attr, the one row clear_lines leaves alone.
  clear_status_line(s.ui);
  EXPECT_EQ(s.row(25), std::string(80, ' '));
  EXPECT_EQ(s.attr(25, 1), kTestAttrs.normal_attr);
}

TEST(OpenDialogWindow, ColumnsTenTo71InNormalColours) {
  MenuScreen s;
  draw_desktop(s.ui);
  // open_dialog_window(8, 3) draws border rows 8 and 12 with three interior rows between them,
  // from column 10 to 71; columns 9 and 72 and rows 7 and 13 stay desktop, so it casts no shadow.
  open_dialog_window(s.ui, 8, 3);
  const std::string inside(60, ' ');
  EXPECT_EQ(s.picture(7).substr(8, 64), std::string(64, '.'));
  EXPECT_EQ(s.picture(8).substr(8, 64), ".+" + std::string(60, '-') + "+.");
  for (int r = 9; r <= 11; ++r) EXPECT_EQ(s.picture(r).substr(8, 64), ".|" + inside + "|.") << r;
  EXPECT_EQ(s.picture(12).substr(8, 64), ".+" + std::string(60, '-') + "+.");
  EXPECT_EQ(s.picture(13).substr(8, 64), std::string(64, '.'));
  // The interior is filled with blanks in normal_attr rather than menu_attr.
  for (int c = 10; c <= 71; ++c) EXPECT_EQ(s.attr(10, c), kTestAttrs.normal_attr);
}

TEST(ShowText, AtTheCursorOrAtAPosition) {
  MenuScreen s;
  set_cursor(s.console, 3, 11);
  // Defaults fills columns 11 to 18 of row 3 in title_attr, starting at the cursor.
  show_title_in_title_attr(s.ui, "Defaults");
  EXPECT_EQ(s.text(3, 11, 8), "Defaults");
  EXPECT_EQ(s.attr(3, 18), kTestAttrs.title_attr);
  set_cursor(s.console, 4, 11);
  show_title_in_input_attr(s.ui, "in");
  show_title_in_menu_attr(s.ui, "M");  // the cursor did not move
  // Showing text leaves the cursor at row 4, column 11, so M overwrites the i of in, giving Mn
  // with menu_attr on column 11 and input_attr still on column 12.
  EXPECT_EQ(s.text(4, 11, 2), "Mn");
  EXPECT_EQ(s.attr(4, 11), kTestAttrs.menu_attr);
  EXPECT_EQ(s.attr(4, 12), kTestAttrs.input_attr);
  show_at(s.ui, "Esc-Cancel", 20, 30, kTestAttrs.title_attr);
  EXPECT_EQ(s.text(20, 30, 10), "Esc-Cancel");
}

// ---------------------------------------------------------------------------------------------
// The field pointer

int pointer_row(int field) { return (field + 1) / 2 + 2; }
// Fields sit in two columns from row 3: odd fields at column 10, even fields at column 40, and
// fields 2k - 1 and 2k on row k + 2; field 4, for example, is at row (4 + 1) / 2 + 2 = 4, column
// 40.
int pointer_column(int field) { return field % 2 != 0 ? 10 : 40; }

TEST(PointToField, MovesThroughTwoColumns) {
  struct Case {
    int current;
    int count;
    std::vector<KeyCode> moves;
    int field;
  };
  // Down and Up move two fields, staying in the column, only when that field exists. Right and
  // Left move one field within 1 to count, so Right from an even field goes to the next row's odd
  // field. Home goes to 1, and End goes to count unless count is 0.
  const Case cases[] = {
      {1, 7, {kDown}, 3},
      {5, 7, {kDown}, 7},
      {5, 6, {kDown}, 5},   // no field two further on
      {6, 7, {kDown}, 6},
      {3, 7, {kUp}, 1},
      {2, 7, {kUp}, 2},     // first row stays
      {1, 7, {kUp}, 1},
      {1, 7, {kRight}, 2},
      {2, 7, {kRight}, 3},  // right from the right column goes to the next row
      {7, 7, {kRight}, 7},
      {4, 7, {kLeft}, 3},
      {1, 7, {kLeft}, 1},
      {6, 7, {kHome}, 1},
      {2, 7, {kEnd}, 7},
      {3, 0, {kEnd}, 3},    // End with no fields does nothing
      {1, 7, {kRight, kDown, kDown, kLeft}, 5},
      {1, 7, {key('x'), extended_key(scan::kPgDn), kDown}, 3},  // other keys are ignored
  };
  // Each case ends with Enter, which returns the pointed field and leaves Enter in ui.key.
  for (const Case& c : cases) {
    MenuScreen s;
    s.keys(c.moves);
    s.keys({kEnter});
    EXPECT_EQ(point_to_field(s.ui, c.current, c.count), c.field)
        << "from " << c.current << " of " << c.count;
    EXPECT_EQ(s.ui.key.key_char, key_char::kEnter);
    EXPECT_TRUE(s.backend.script.empty());
    // Byte 16 marks the returned field, and a field the pointer left shows 179.
    EXPECT_EQ(s.ch(pointer_row(c.field), pointer_column(c.field)), 16) << "from " << c.current;
    if (c.field != c.current) {
      EXPECT_EQ(s.ch(pointer_row(c.current), pointer_column(c.current)), 179)
          << "from " << c.current;
    }
  }
}

TEST(PointToField, HintAndPointerWhilePointing) {
  MenuScreen s;
  s.keys({kRight, kDown});
  // From field 1, Right and Down reach field 4 before the keys run out.
  EXPECT_THROW(point_to_field(s.ui, 1, 5), InputExhausted);
  // While pointing, row 25 holds the hint from column 28 in normal_attr; fields 1 and 2 show 179
  // while field 4 holds the pointer.
  EXPECT_EQ(s.text(25, 28, 24), "Use \x1B\x18\x19\x1A and press ENTER");
  EXPECT_EQ(s.attr(25, 28), kTestAttrs.normal_attr);
  EXPECT_EQ(s.ch(3, 10), 179);  // field 1
  EXPECT_EQ(s.ch(3, 40), 179);  // field 2
  EXPECT_EQ(s.ch(4, 40), 16);   // field 4
  EXPECT_EQ(s.attr(4, 40), kTestAttrs.normal_attr);
}

TEST(PointToField, EndingKeysOfEachProgram) {
  struct Case {
    ProgramKind program;
    std::vector<KeyCode> keys;
    int key_char;
    int key_scan;
  };
  // Utilities ends on Enter, Esc, F2 and F3 and ignores F4, while print also ignores F3. An
  // ordinary ending key leaves its character in key_char and 1 in key_scan. An extended ending key
  // leaves 0 and its scan code.
  const Case cases[] = {
      {ProgramKind::kUtilities, {kEnter}, key_char::kEnter, 1},
      {ProgramKind::kUtilities, {kEsc}, key_char::kEsc, 1},
      {ProgramKind::kUtilities, {kF2}, 0, scan::kF2},
      {ProgramKind::kUtilities, {kF3}, 0, scan::kF3},
      {ProgramKind::kUtilities, {extended_key(62), kEnter}, key_char::kEnter, 1},  // F4
      {ProgramKind::kPrint, {kF3, kEsc}, key_char::kEsc, 1},  // F3 is ignored here
      {ProgramKind::kPrint, {kF3, kF2}, 0, scan::kF2},
      {ProgramKind::kPrint, {kF3, kEnter}, key_char::kEnter, 1},
  };
  for (const Case& c : cases) {
    MenuScreen s(c.program);
    s.keys(c.keys);
    // No moves are queued before the ending keys, so field 2 of 4 comes back as given.
    EXPECT_EQ(point_to_field(s.ui, 2, 4), 2);
    EXPECT_EQ(s.ui.key.key_char, c.key_char);
    EXPECT_EQ(s.ui.key.key_scan, c.key_scan);
    EXPECT_TRUE(s.backend.script.empty());
    EXPECT_EQ(s.row(25), std::string(80, ' '));  // the hint is cleared
  }
}

}  // namespace
}  // namespace qv
