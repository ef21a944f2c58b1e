// What both programs share of the screen, the keyboard and the menus: the working attributes,
// the last key read and the menu table. Each program's state record
// holds one of these; the common screen routines take it by reference.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace qv {

// The six working attributes derived from the colour settings.
struct ScreenAttributes {
  std::uint8_t normal_attr = 0x17;  // desktop, dialog windows, status line
  std::uint8_t input_attr = 0x71;   // field being edited, answer of a yes/no prompt
  std::uint8_t menu_attr = 0x70;    // menu box interior and items
  std::uint8_t bar_attr = 0x07;     // highlight bar
  std::uint8_t border_attr = 0x70;  // menu frame
  std::uint8_t title_attr = 0x74;   // menu titles and hints on frames
};

// The shadow under menu boxes: dark grey on black.
inline constexpr std::uint8_t kShadowAttr = 8;

// The last key read.
struct KeyPress {
  int key_char = 0;      // character code of an ordinary key; 0 after an extended key
  int key_scan = 0;      // scan code of an extended key; below 2 for an ordinary key
  std::string key_text;  // one character, or character 0 followed by the scan code
};

struct MenuBox {
  int row = 0;
  int column = 0;
  int height = 0;  // rows including both frame lines; 0 for a prompt position
  int width = 0;   // columns including both frame lines; 0 for a prompt position
  int item_count = 0;
  int first_item = 0;   // item k of the box is item text first_item + k
  std::string hot_keys;  // one upper-case character per item; Esc is character 27
};

struct MenuTable {
  std::vector<std::string> items;  // item text n is items[n - 1]
  std::vector<MenuBox> boxes;      // box n is boxes[n - 1]
  std::vector<std::string> macro_tokens;
};

enum class ProgramKind { kUtilities, kPrint };

// What the macro keys type: the 30 macro texts as stored (tokens unexpanded) and today's date
// in the two forms of the date tokens, taken when the program started.
inline constexpr int kMacroKeyCount = 30;
struct MacroKeys {
  std::array<std::string, kMacroKeyCount> texts;  // texts[n - 1] is macro n
  std::string today_long;   // MM-DD-YYYY
  std::string today_short;  // MM-DD-YY
};

struct UiState;
// Plays macro number 1-30 into the type-ahead buffer.
using MacroPlayer = void (*)(UiState& ui, int macro_number);
void play_no_macro(UiState& ui, int macro_number);

struct UiState {
  Console& console;
  ProgramKind program = ProgramKind::kUtilities;
  ScreenAttributes attrs;
  KeyPress key;
  MenuTable menus;
  int current_box = 1;
  int selection = 0;
  std::uint8_t background_char = 176;
  bool monochrome = false;
  MacroPlayer play_macro = play_no_macro;
  MacroKeys macro_keys;  // what play_macro plays
};

// Menu box n (1-based) of the loaded table.
inline MenuBox& menu_box(UiState& ui, int box) { return ui.menus.boxes.at(box - 1); }
inline const std::string& menu_item_text(const UiState& ui, int item) {
  return ui.menus.items.at(item - 1);
}

}  // namespace qv
