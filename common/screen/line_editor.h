// The fixed-width field editor. It works in place on the screen: the field's cells are the
// text being edited, the cursor shows the position and the mode (a low underline overtypes,
// a tall block inserts). Results go to ui.input.text / ui.input.length (the characters up to
// the last non-blank one) and the ending key to ui.key (key_scan 0 for an ordinary key).
#pragma once

#include <cstdint>
#include <string>

#include "common/screen/ui_state.h"

namespace qv {

// A field being edited. The cells run on from (row, column) like put_text: a field longer than
// the rest of the row continues on the next one.
struct FieldEdit {
  int row = 1;
  int column = 1;
  int width = 1;
  bool numeric = false;  // accept only 0-9, "-" and "."
  int cursor = 0;        // cell of the cursor, 0 = first
  bool insert = false;   // insert mode; overtype when false
};

// A fresh start of editing: draws the text (cut or blank-padded to the width) in input_attr,
// puts the cursor on the first cell and starts in insert mode only when the cursor is a block
// of four or more scan lines. A width below 1 counts as 1; the field is kept on the screen.
FieldEdit start_field(UiState& ui, int row, int column, int width, bool numeric,
                      const std::string& text);

// Edits the field until a key ends it and returns that key: a character code, or minus the
// scan code of an extended key. Typing into the last cell ends with the character's code and
// Backspace on the first cell with 8; Left on the first and Right on the last cell end with
// the key. On ending the field is read back into ui.input, repainted in normal_attr and the
// cursor shape restored. A later call goes on at field.cursor, repainting only the attribute.
int edit_field(UiState& ui, FieldEdit& field);

// The editor's wrapper: calls edit_field, puts the ending key into ui.key and goes on editing
// after the macro and repeat-rate keys (acting on them), Left, Right and every character code
// but Esc and ENTER. Returns on Esc, ENTER and the other extended keys.
void input_field(UiState& ui, FieldEdit& field);

// Fields of ui.input.width cells at the cursor, ending on Esc, ENTER, F2 and F3: an empty
// field, one accepting only 0-9, "-" and ".", and the same two starting with ui.input.text.
void input_text(UiState& ui);
void input_number(UiState& ui);
void input_text_with_default(UiState& ui);
void input_number_with_default(UiState& ui);
// The number the last field's text begins with (leading_decimal), rounded to a whole number
// (rounded_to_whole).
int typed_whole_number(const UiState& ui);
// A field of ui.input.width cells at (row, column) starting with ui.input.text; ends on Esc,
// ENTER, F2, Up, Down, PgUp and PgDn.
void input_text_at(UiState& ui, int row, int column);

// Shows the cursor in the editor's shape: an underline (scan lines 6-7, 12-13 on monochrome)
// for overtype, a block (3-7, 6-13 on monochrome) for insert.
void show_edit_cursor(UiState& ui, bool insert);

// For a field inside a menu box: fields are edited in bar_attr and left in menu_attr. The
// caller hands the returned attributes to restore_input_colours afterwards.
struct InputColours {
  std::uint8_t normal_attr = 0;
  std::uint8_t input_attr = 0;
};
InputColours use_menu_colours_for_input(UiState& ui);
void restore_input_colours(UiState& ui, InputColours saved);

}  // namespace qv
