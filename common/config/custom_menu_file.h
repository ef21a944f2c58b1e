// The custom menu file: a user's own main menu, read at every start when it exists. The
// utilities program looks for QORVALEU.ATO; the print program for the database's base name
// followed by "P.ATO", then QORVALEP.ATO.
//
// A text file read line by line (CR LF or LF); a line missing at the end reads as empty:
//
// | Line          | Content                                                               |
// |---------------|-----------------------------------------------------------------------|
// | 1             | five numbers, separated by commas or blanks: item count n, box row,   |
// |               | box column, box width (frame lines included), title column (0 = none) |
// | 2             | hot keys, one character per item, upper-cased when read               |
// | 3             | title, written on the box's top frame line at the title column        |
// | 3i+1 (i=1..n) | text of item i                                                        |
// | 3i+2          | keystroke script of item i                                            |
// | 3i+3          | target: the number of the main-menu command the item runs             |
//
// In a script "#" is Esc, "*" is ENTER and "+" is character 0: the next character is the scan
// code of an extended key ("+<" is F2). They are converted when the file is read.
//
// A file that breaks the limits the programs rely on is not used (the built-in main menu is
// shown instead): no item or more than 20; a script of more than 15 keystrokes (the keyboard
// buffer's size); a box off the 80 x 25 screen or without room inside its frame; a title
// running past column 80. Hot keys past the n-th are dropped.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

inline constexpr char kUtilitiesCustomMenuFile[] = "QORVALEU.ATO";
inline constexpr int kMostCustomMenuItems = 20;

struct CustomMenuItem {
  std::string text;
  std::string script;  // converted: Esc, ENTER and character 0 + scan code
  int target = 0;
};

struct CustomMenu {
  int row = 0;
  int column = 0;
  int width = 0;
  int title_column = 0;  // 0 = no title
  std::string hot_keys;  // upper-cased, at most one per item
  std::string title;
  std::vector<CustomMenuItem> items;

  bool operator==(const CustomMenu&) const = default;
};

// The menu a file's bytes describe; nothing when it breaks the limits above.
std::optional<CustomMenu> parse_custom_menu_file(const std::string& bytes);
// The file named (a DOS name); nothing when it breaks the limits. Read errors are the file
// layer's QvErrors.
std::optional<CustomMenu> read_custom_menu_file(const std::string& dos_name);

}  // namespace qv
