// The custom menu file: its lines, the script codes, the limits a usable file keeps, and the
// custom box behind the built-in ones.
#include "common/config/custom_menu.h"

#include <gtest/gtest.h>

#include "common/screen/menu_tables.h"
#include "tests/common/temp_folder.h"
#include "tests/support/headless_screen.h"
#include "tests/support/key_codes.h"

namespace qv {
namespace {

using testing::HeadlessScreen;
using namespace testing::key_codes;

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST(CustomMenuFile, LinesScriptsAndHotKeys) {
  const std::optional<CustomMenu> menu = parse_custom_menu_file(crlf_lines({
      "3, 5,20 , 30,24", "ab", "My menu",
      "Colours", "C", "7",
      "Report", "+<*#", " 11",
      "Leave", "", "0"}));
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->row, 5);
  EXPECT_EQ(menu->column, 20);
  EXPECT_EQ(menu->width, 30);
  EXPECT_EQ(menu->title_column, 24);
  EXPECT_EQ(menu->hot_keys, "AB");  // upper-cased; item 3 has none
  EXPECT_EQ(menu->title, "My menu");
  ASSERT_EQ(menu->items.size(), 3u);
  EXPECT_EQ(menu->items[0].script, "C");
  EXPECT_EQ(menu->items[0].target, 7);
  // "+" then "<": F2; "*": ENTER; "#": Esc.
  EXPECT_EQ(menu->items[1].script, std::string("\0<\r\x1B", 4));
  EXPECT_EQ(menu->items[1].target, 11);
  EXPECT_EQ(menu->items[2].text, "Leave");
  EXPECT_EQ(menu->items[2].target, 0);
}

TEST(CustomMenuFile, LimitsOfAUsableFile) {
  struct Case {
    const char* what;
    std::string bytes;
    bool usable;
  };
  const std::string fifteen_keys = "ABCDEFGHIJKLM+<";  // 13 characters and F2: 14 keys
  std::string twenty_items = "20 1 1 30 0\nHOTKEYS\n\n";
  for (int i = 1; i <= 20; ++i) twenty_items += "Item\nX\n1\n";
  const Case cases[] = {
      {"LF line ends", "1 2 3 20 0\nX\n\nItem\nX\n1\n", true},
      {"missing lines are empty", "1 2 3 20 0\n", true},
      {"twenty items", twenty_items, true},
      {"a box reaching row 25 and column 80", "2 22 61 20 0\n", true},
      {"a script of 15 keys with extended ones", "1 2 3 20 0\n\n\nI\n" + fifteen_keys + "*\n1\n",
       true},
      {"an empty file", "", false},
      {"no item", "0 2 3 20 0\n", false},
      {"more than 20 items", "21 1 1 30 0\n", false},
      {"a script of 16 keys", "1 2 3 20 0\n\n\nI\n" + fifteen_keys + "**\n1\n", false},
      {"row 0", "1 0 3 20 0\n", false},
      {"a box past row 25", "2 23 3 20 0\n", false},
      {"column 0", "1 2 0 20 0\n", false},
      {"a box past column 80", "1 2 62 20 0\n", false},
      {"no room inside the frame", "1 2 3 2 0\n", false},
      {"a title past column 80", "1 2 3 20 75\nX\nTitle!!\n", false},
      {"a negative title column", "1 2 3 20 -1\n", false},
      {"a huge count", "99999999999 2 3 20 0\n", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_custom_menu_file(c.bytes).has_value(), c.usable) << c.what;
  }
}

// The custom box comes behind the built-in boxes and its items behind the built-in texts:
// box 38 from item 152 in the utilities program, box 16 from item 69 in the print program.
TEST(CustomMenu, LoadedBehindTheBuiltInMenus) {
  testing::TempFolder folder;
  testing::write_host_file("MINE.ATO", crlf_lines({"2 3 4 20 6", "xyz", "Mine", "One", "#",
                                                   "1", "Two", "", "2"}));
  struct Case {
    MenuTable (*load)();
    int box;
    int first_item;
  };
  for (const Case& c : {Case{load_utilities_menu_table, 38, 152},
                        Case{load_print_menu_table, 16, 69}}) {
    HeadlessScreen s;
    s.ui.menus = c.load();
    const CustomMenuState custom = load_custom_menu(s.ui, {"NONE.ATO", "mine.ato"});
    ASSERT_TRUE(custom.active);
    EXPECT_EQ(custom.box, c.box);
    const MenuBox& box = menu_box(s.ui, c.box);
    EXPECT_EQ(box.row, 3);
    EXPECT_EQ(box.column, 4);
    EXPECT_EQ(box.height, 4);
    EXPECT_EQ(box.width, 20);
    EXPECT_EQ(box.hot_keys, "XY");
    EXPECT_EQ(menu_item_text(s.ui, c.first_item), "One");
    EXPECT_EQ(menu_item_text(s.ui, c.first_item + 1), "Two");
  }
}

// Drawn with its title; the chosen item types its script and gives its target. A hot-key line
// shorter than the items leaves the last item to the arrow keys, and Esc does nothing.
TEST(CustomMenu, DrawnRunAndTypingItsScript) {
  testing::TempFolder folder;
  testing::write_host_file("MINE.ATO", crlf_lines({"3 3 4 20 6", "ab", "Mine", "One", "X", "5",
                                                   "Two", "+<*", "6", "Three", "Z", "11"}));
  HeadlessScreen s;
  s.ui.menus = load_utilities_menu_table();
  const CustomMenuState custom = load_custom_menu(s.ui, {"MINE.ATO"});
  s.backend.press(kEsc);
  s.backend.press(key('c'));
  s.backend.press(key('b'));
  EXPECT_EQ(run_custom_menu(s.ui, custom), 6);
  EXPECT_EQ(s.picture(3).substr(3, 20), "+-Mine-------------+");
  EXPECT_EQ(s.attr(3, 6), s.ui.attrs.title_attr);
  EXPECT_EQ(s.text(6, 6, 5), "Three");
  ASSERT_EQ(s.console.type_ahead.size(), 2u);  // F2 and ENTER
  EXPECT_EQ(s.console.type_ahead[0].scan, scan::kF2);
  EXPECT_EQ(s.console.type_ahead[1].ch, key_char::kEnter);

  s.console.type_ahead.clear();
  s.backend.press(kDown);
  s.backend.press(kDown);
  s.backend.press(kEnter);
  EXPECT_EQ(run_custom_menu(s.ui, custom), 11);
  ASSERT_EQ(s.console.type_ahead.size(), 1u);
  EXPECT_EQ(s.console.type_ahead[0].ch, 'Z');
}

}  // namespace
}  // namespace qv
