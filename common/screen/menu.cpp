/*
 * Builds a menu table from the built-in row data and uses it to draw and run menus on the console.
 * build_menu_table stores every item text once in one flat list and gives each box a range in it,
 * so a box may reuse an earlier box's texts. A menu is shown by draw_menu_box, then
 * draw_menu_items, because the box clears its own interior. run_menu_bar then moves the highlight
 * with paint_item and leaves the choice in ui.selection and ui.current_box, and erase_menu_box
 * removes the box and its shadow. The dialog and status-line helpers write plain text and blanks
 * in the attributes held in ui.attrs.
 */
#include "common/screen/menu.h"

#include <stdexcept>

#include "common/screen/key_readers.h"
#include "common/screen/menu_tables.h"
#include "common/screen/primitives.h"

namespace qv {

// ---------------------------------------------------------------------------------------------
// Loading a menu table

const std::vector<std::string>& macro_tokens() {
  static const std::vector<std::string> tokens = {
      "<ESC>", "<F2>",    "<F3>", "<F4>",   "<F5>",       "<F6>",     "<F7>", "<F8>",
      "<F9>",  "<F10>", "<ENTER>", "<UP>", "<DOWN>", "&DATEYYYY&", "&DATEYY&"};
  return tokens;
}

MenuTable build_menu_table(const std::vector<MenuTableRow>& rows) {
  MenuTable table;
  for (const MenuTableRow& row : rows) {
    // Each row must carry the next box number, so the rows start at 1 with none skipped or
    // repeated; the third row must say box 3.
    if (row.box != static_cast<int>(table.boxes.size()) + 1)
      throw std::logic_error("menu table row out of order at box " + std::to_string(row.box));
    MenuBox box;
    box.row = row.row;
    box.column = row.column;
    box.height = row.height;
    box.width = row.width;
    box.item_count = static_cast<int>(row.items.size());
    if (row.shares_items_of > 0) {
      if (row.shares_items_of >= row.box)
        throw std::logic_error("box " + std::to_string(row.box) + " shares a later box");
      // A sharing box adds no texts and takes the earlier box's start; utilities box 10 shares box
      // 9, so both point at the same "Yes" and "No".
      box.first_item = table.boxes[row.shares_items_of - 1].first_item;
      for (int k = 1; k <= box.item_count; ++k) {
        // Each of the box's own texts must equal the shared text at the same position, and the
        // shared range must not run past the end of the list.
        if (box.first_item + k > static_cast<int>(table.items.size()) ||
            table.items[box.first_item + k - 1] != row.items[k - 1])
          throw std::logic_error("box " + std::to_string(row.box) + " item " +
                                 std::to_string(k) + " differs from the texts it shares");
      }
    } else {
      // first_item is the count of texts already loaded, so item k of the box is text first_item +
      // k when numbered from 1; print box 1 gets 0 (texts 1-9) and box 2 gets 9.
      box.first_item = static_cast<int>(table.items.size());
      table.items.insert(table.items.end(), row.items.begin(), row.items.end());
    }
    box.hot_keys = row.hot_keys;
    // Turning "_" into the Esc character lets run_menu_bar match Esc against the hot keys the same
    // way as a letter.
    for (char& c : box.hot_keys)
      if (c == '_') c = static_cast<char>(key_char::kEsc);
    table.boxes.push_back(box);
  }
  // Every table carries the same macro tokens after its boxes.
  table.macro_tokens = macro_tokens();
  return table;
}

// ---------------------------------------------------------------------------------------------
// Desktop, boxes and the highlight bar

namespace {

// An extended key has no character and a scan code of 2 or more; is_ordinary and is_scan both
// depend on this split.
bool is_extended(const KeyPress& key) { return key.key_char == 0 && key.key_scan >= 2; }
bool is_ordinary(const KeyPress& key, int ch) { return !is_extended(key) && key.key_char == ch; }
bool is_scan(const KeyPress& key, int scan_code) {
  return is_extended(key) && key.key_scan == scan_code;
}

}  // namespace

void draw_desktop(UiState& ui) {
  const std::uint8_t attr = ui.attrs.normal_attr;
  fill_rectangle(ui.console, 1, 1, 24, 80, attr, ui.background_char);
  draw_frame(ui.console, 1, 1, 24, 80, kDoubleFrame, attr);
}

void draw_menu_box(UiState& ui, int box_number) {
  const MenuBox& box = menu_box(ui, box_number);
  if (box.height == 0 || box.width == 0) return;  // a prompt position only
  // Only attributes change, so the text under the shadow stays visible. The frame is drawn after
  // it and covers its own cells, leaving the shadow one row below and two columns right. Print box
  // 1 (row 10, column 27, 11 by 24) has its frame on rows 10-20 and columns 27-50, and its shadow
  // reaching row 21 and column 51.
  paint_attributes(ui.console, box.row + 1, box.column + 2, box.row + box.height,
                   box.column + box.width + 1, kShadowAttr);
  draw_box(ui.console, ui.attrs.menu_attr, kSingleFrame, ui.attrs.border_attr, 0, box.row,
           box.column, box.row + box.height - 1, box.column + box.width - 1);
}

void draw_menu_items(UiState& ui, int box_number) {
  const MenuBox& box = menu_box(ui, box_number);
  for (int k = 1; k <= box.item_count; ++k)
    put_text(ui.console, menu_item_text(ui, box.first_item + k), box.row + k, box.column + 2,
             ui.attrs.menu_attr);
}

void paint_item(UiState& ui, int box_number, int item, std::uint8_t attr) {
  const MenuBox& box = menu_box(ui, box_number);
  // Out-of-range items are ignored, so a hot key past the last item unpaints the old bar and
  // paints nothing new.
  if (item < 1 || item > box.item_count) return;
  paint_attributes(ui.console, box.row + item, box.column + 1, box.row + item,
                   box.column + box.width - 2, attr);
}

int run_menu_bar(UiState& ui, int box_number) {
  ui.current_box = box_number;
  const MenuBox box = menu_box(ui, box_number);
  const int item_count = box.item_count;
  ui.selection = 1;
  // The bar always starts on item 1, whatever was chosen before.
  paint_item(ui, box_number, ui.selection, ui.attrs.bar_attr);

  auto move_bar_to = [&](int item) {
    // The old item goes back to menu_attr before the new one is highlighted, so only one row is
    // ever lit.
    paint_item(ui, box_number, ui.selection, ui.attrs.menu_attr);
    ui.selection = item;
    paint_item(ui, box_number, ui.selection, ui.attrs.bar_attr);
  };

  for (;;) {
    read_menu_key_upper(ui);
    const KeyPress& key = ui.key;
    if (is_ordinary(key, key_char::kEnter)) return ui.selection;
    if (is_scan(key, scan::kUp)) {
      // The bar stops at the first and last items and does not wrap.
      if (ui.selection > 1) move_bar_to(ui.selection - 1);
      continue;
    }
    if (is_scan(key, scan::kDown)) {
      if (ui.selection < item_count) move_bar_to(ui.selection + 1);
      continue;
    }
    if (is_extended(key) || key.key_text.empty()) continue;  // extended keys are no hot keys
    // Only the first character of the key text is matched, and find returns the first match. In
    // utilities box 17 ("NNMM...") N always picks item 1.
    const auto found = box.hot_keys.find(key.key_text[0]);
    if (found == std::string::npos) continue;
    // A hot key past the last item (Esc of a box without an Esc item) paints nothing.
    move_bar_to(static_cast<int>(found) + 1);
    // The hot key's position plus 1 is returned. Esc in print box 4 ("ILGEND_", six items) returns
    // 7.
    return ui.selection;
  }
}

void erase_menu_box(UiState& ui, int box_number) {
  const MenuBox& box = menu_box(ui, box_number);
  // The area runs one row and two columns past the frame, so the shadow is cleared too.
  fill_rectangle(ui.console, box.row, box.column, box.row + box.height,
                 box.column + box.width + 1, ui.attrs.normal_attr, ui.background_char);
}

// ---------------------------------------------------------------------------------------------
// Dialog windows and status-line helpers

void open_dialog_window(UiState& ui, int top_row, int inner_rows) {
  // Dialog windows span columns 10-71.
  draw_box(ui.console, ui.attrs.normal_attr, kSingleFrame, ui.attrs.normal_attr, 0, top_row, 10,
           top_row + inner_rows + 1, 71);
}

void clear_screen(UiState& ui) {
  fill_rectangle(ui.console, 1, 1, kScreenRows, kScreenColumns, ui.attrs.normal_attr, ' ');
  // The fill wipes the clock cell, so the clock is written again right after.
  redraw_clock(ui.console);
}

void clear_status_line(UiState& ui) {
  fill_rectangle(ui.console, 25, 1, 25, 80, ui.attrs.normal_attr, ' ');
  redraw_clock(ui.console);
}

void clear_lines(UiState& ui, int first_row) {
  // The status line, row 25, is never touched here, and a first_row past 24 does nothing.
  if (first_row > 24) return;
  fill_rectangle(ui.console, first_row, 1, 24, 80, ui.attrs.normal_attr, ' ');
}

void show_title(UiState& ui, const std::string& text, std::uint8_t attr) {
  put_text_at_cursor(ui.console, text, attr);
}
void show_title_in_input_attr(UiState& ui, const std::string& text) {
  show_title(ui, text, ui.attrs.input_attr);
}
void show_title_in_title_attr(UiState& ui, const std::string& text) {
  show_title(ui, text, ui.attrs.title_attr);
}
void show_title_in_menu_attr(UiState& ui, const std::string& text) {
  show_title(ui, text, ui.attrs.menu_attr);
}

void show_at(UiState& ui, const std::string& text, int row, int column, std::uint8_t attr) {
  put_text(ui.console, text, row, column, attr);
}

void show_at(UiState& ui, const ScreenText& text, std::uint8_t attr) {
  show_at(ui, text.text, text.row, text.column, attr);
}

}  // namespace qv
