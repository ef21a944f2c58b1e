// The fixed-width field editor. The field's cells show the text being edited, the cursor shows
// the position and the mode (a low underline overtypes, a tall block inserts). A field may
// hold more characters than it has cells: it then scrolls sideways to keep the cursor in view.
// Every edit gives back a TypedLine: the text and the key that ended it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/screen/ui_state.h"

namespace qv {

// The longest file name a name field takes, folder parts included.
inline constexpr int kFileNameCapacity = 64;

// A field being edited. The cells run on from (row, column) like put_text: a field longer than
// the rest of the row continues on the next one.
struct FieldEdit {
  int row = 1;
  int column = 1;
  int width = 1;      // cells on the screen
  int capacity = 1;   // characters held, at least width
  bool numeric = false;  // accept only 0-9, "-" and "."
  int cursor = 0;        // character under the cursor, 0 = first
  int first_shown = 0;   // character in the first cell
  bool insert = false;   // insert mode; overtype when false
  bool masked = false;   // every character but a blank shown as "*" (a password)
  std::string text;      // capacity characters, blank-filled
};

// The result of an edit: the characters up to the last non-blank one and the ending key
// (key_scan 0 for an ordinary key).
struct TypedLine {
  std::string text;
  KeyPress ending;
};

inline bool ended_with_char(const TypedLine& line, int ch) {
  return line.ending.key_scan == 0 && line.ending.key_char == ch;
}
inline bool ended_with_scan(const TypedLine& line, int scan_code) {
  return line.ending.key_char == 0 && line.ending.key_scan == scan_code;
}

// A fresh start of editing: draws the text (cut or blank-padded) in input_attr, puts the
// cursor on the first cell and starts in insert mode only when the cursor is a block of four
// or more scan lines. A width below 1 counts as 1; the field is kept on the screen. A capacity
// below the width counts as the width.
FieldEdit start_field(UiState& ui, int row, int column, int width, bool numeric,
                      const std::string& text, int capacity = 0);

// Edits the field until a key ends it and returns that key: a character code, or minus the
// scan code of an extended key. Typing into the last character ends with the character's code
// and Backspace on the first with 8; Left on the first and Right on the last character end
// with the key. On ending the field shows its start again in normal_attr and the cursor shape
// is restored. A later call goes on at field.cursor.
int edit_field(UiState& ui, FieldEdit& field);

// The editor's wrapper: calls edit_field and goes on editing after the macro and repeat-rate
// keys (acting on them), Left, Right and every character code but Esc and ENTER. Returns on
// Esc, ENTER and the other extended keys.
TypedLine input_field(UiState& ui, FieldEdit& field);

// A field of `width` cells at the cursor starting with `start`, ending on Esc, ENTER, F2 and
// F3. The number field accepts only 0-9, "-" and ".".
TypedLine input_text(UiState& ui, int width, const std::string& start = {});
TypedLine input_number(UiState& ui, int width, const std::string& start = {});
// A file name at the cursor: `width` cells scrolling over up to kFileNameCapacity characters.
TypedLine input_file_name(UiState& ui, int width, const std::string& start = {});
// As input_text, but every character typed is shown as "*": a password.
TypedLine input_password(UiState& ui, int width);
// The number a typed text begins with (leading_decimal), rounded to a whole number
// (rounded_to_whole).
int typed_whole_number(const TypedLine& line);
// A field of `width` cells at (row, column) starting with `start`; ends on Esc, ENTER, F2, Up,
// Down, PgUp and PgDn.
TypedLine input_text_at(UiState& ui, int row, int column, int width, const std::string& start);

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
