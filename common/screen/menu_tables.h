// The built-in menu tables of both programs. Each is kept as data, one row per box in box
// order, the way the menus are designed: position, size, item texts and hot keys. Loading
// numbers the item texts from 1 in table order and gives every box its item range.
#pragma once

#include <string>
#include <vector>

#include "common/screen/ui_state.h"

namespace qv {

struct MenuTableRow {
  int box = 0;     // box number; rows come in box order from 1
  int row = 0;     // top frame line
  int column = 0;  // left frame line
  int height = 0;  // 0 for a prompt position
  int width = 0;   // 0 for a prompt position
  std::vector<std::string> items;  // empty for a plain frame
  std::string hot_keys;            // one per item, "_" for Esc; "0" where the box has none
  int shares_items_of = 0;         // earlier box whose texts these items are; 0 for own texts
};

// The keystroke macro tokens, loaded behind the boxes.
const std::vector<std::string>& macro_tokens();

// Builds a menu table from its rows: all item texts in order (shared texts once), the boxes
// with first_item, item_count and hot keys ("_" turned into Esc, 27), then the macro tokens.
// Rows out of order or a shared box whose texts differ are a defect of the built-in table and
// throw std::logic_error.
MenuTable build_menu_table(const std::vector<MenuTableRow>& rows);

// The utilities program (qv1): 151 item texts, 37 boxes.
MenuTable load_utilities_menu_table();
// The print program (qv2): 68 item texts, 15 boxes.
MenuTable load_print_menu_table();

}  // namespace qv
