// The menu engine both programs share: the desktop, shadowed menu boxes with a highlight bar,
// dialog windows and status-line helpers. Boxes are numbered from 1 in the loaded menu table
// (ui.menus). The two-column field list and its pointer are in field_columns.h.
#pragma once

#include <cstdint>
#include <string>

#include "common/screen/ui_state.h"

namespace qv {

// Rows 1-24 filled with the background character inside a double-line frame, in normal_attr.
void draw_desktop(UiState& ui);

// Shadow (attribute 8 over rows row+1..row+height, columns column+2..column+width+1, the
// characters kept), then a single-line frame in border_attr with the interior cleared in
// menu_attr. A prompt position (height or width 0) is not drawn.
void draw_menu_box(UiState& ui, int box);
// Item k at (row+k, column+2) in menu_attr.
void draw_menu_items(UiState& ui, int box);
// Runs the highlight bar from item 1 until ENTER or a hot key; returns the item chosen, which
// is also left in ui.selection (ui.current_box becomes box). A hot key past the last item
// (Esc of a box whose Esc has no item) returns its position without painting a bar.
int run_menu_bar(UiState& ui, int box);
// Paints row+item, columns column+1..column+width-2; nothing for an item the box does not have.
void paint_item(UiState& ui, int box, int item, std::uint8_t attr);
// Refills the box and its shadow with the background character in normal_attr.
void erase_menu_box(UiState& ui, int box);

// A single-line window over columns 10-71 from top_row, with inner_rows cleared rows, in
// normal_attr.
void open_dialog_window(UiState& ui, int top_row, int inner_rows);
// All 25 rows blank in normal_attr; the clock, when on, is written again at once.
void clear_screen(UiState& ui);
// Row 25 blank in normal_attr; the clock, when on, is written again at once.
void clear_status_line(UiState& ui);
// Blanks in normal_attr from column 1 of first_row through row 24: 240 from row 22, 160 from
// row 23, 80 from row 24.
void clear_lines(UiState& ui, int first_row);

// Text at the cursor (the cursor does not move): in a given attribute, and in each of the
// working attributes titles and labels use.
void show_title(UiState& ui, const std::string& text, std::uint8_t attr);
void show_title_in_input_attr(UiState& ui, const std::string& text);
void show_title_in_title_attr(UiState& ui, const std::string& text);
void show_title_in_menu_attr(UiState& ui, const std::string& text);
// Text at (row, column) in the attribute.
void show_at(UiState& ui, const std::string& text, int row, int column, std::uint8_t attr);

// A fixed text of a screen and where it stands, kept together in the screen's table.
struct ScreenText {
  const char* text;
  int row;
  int column;
};
void show_at(UiState& ui, const ScreenText& text, std::uint8_t attr);

}  // namespace qv
