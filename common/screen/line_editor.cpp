/*
 * A fixed-width text field editor that writes straight into the cells of video page 0. start_field
 * clamps the geometry, blank-pads the text and paints it in input_attr. edit_field runs the
 * keystroke loop and returns a positive character code, or a negated scan code, when a key ends
 * editing. input_field repeats edit_field, skipping the codes it treats as part of editing, and
 * trims the result into a TypedLine. The input_* helpers build a field at the cursor and loop
 * until one of their own ending keys arrives.
 */
#include "common/screen/line_editor.h"

#include <algorithm>

#include "common/screen/key_readers.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"

namespace qv {

namespace {

// Four or more scan lines read as a block: the insert cursor.
constexpr int kBlockCursorLines = 4;

int first_cell(const FieldEdit& field) {
  // Offset of the field's first cell in the page: with 80 columns, row 3 column 5 gives 2 * 80 + 4
  // = 164.
  return (field.row - 1) * kScreenColumns + (field.column - 1);
}

// Keeps the field on page 0 and at least one cell wide.
void keep_on_screen(FieldEdit& field) {
  field.row = std::clamp(field.row, 1, kScreenRows);
  field.column = std::clamp(field.column, 1, kScreenColumns);
  // The width is capped so that the last cell stays inside the page: with a 2000-cell page, a
  // field starting at cell 1990 gets at most 10 cells.
  field.width = std::clamp(field.width, 1, kPageCells - first_cell(field));
}

Cell& screen_cell(UiState& ui, const FieldEdit& field, int cell) {
  return ui.console.video.pages[0][static_cast<std::size_t>(first_cell(field) + cell)];
}

// Keeps the cursor's character among the cells shown.
void scroll_to_cursor(FieldEdit& field) {
  // The window moves only as far as needed: with width 10, cursor 12 and first_shown 0,
  // first_shown becomes 3, so characters 3 to 12 are shown.
  if (field.cursor < field.first_shown) field.first_shown = field.cursor;
  if (field.cursor >= field.first_shown + field.width) {
    field.first_shown = field.cursor - field.width + 1;
  }
}

void draw_field(UiState& ui, const FieldEdit& field) {
  for (int i = 0; i < field.width; ++i) {
    const char c = field.text[static_cast<std::size_t>(field.first_shown + i)];
    // Masking keeps blanks as blanks, so only typed characters appear as stars.
    screen_cell(ui, field, i).ch = static_cast<std::uint8_t>(field.masked && c != ' ' ? '*' : c);
  }
}

void set_text(FieldEdit& field, const std::string& text) {
  // Cut, then blank-padded, so the text always holds exactly capacity characters; draw_field and
  // the cursor arithmetic index into it on that basis.
  field.text = text.substr(0, static_cast<std::size_t>(field.capacity));
  field.text.resize(static_cast<std::size_t>(field.capacity), ' ');
}

void paint_field(UiState& ui, const FieldEdit& field, std::uint8_t attr) {
  for (int i = 0; i < field.width; ++i) screen_cell(ui, field, i).attr = attr;
}

void place_cursor(UiState& ui, const FieldEdit& field) {
  // The cursor's distance from the first shown character is added to the field's first cell;
  // dividing by the column count then gives the row, so a field that wraps puts the cursor on its
  // next row.
  int cell = first_cell(field) + field.cursor - field.first_shown;
  set_cursor(ui.console, cell / kScreenColumns + 1, cell % kScreenColumns + 1);
}

// Number of characters up to and including the last non-blank one.
int trimmed_length(const std::string& text) {
  std::size_t end = text.find_last_not_of(' ');
  // An all-blank text gives 0, which End and the trimmed result both rely on.
  return end == std::string::npos ? 0 : static_cast<int>(end) + 1;
}

bool numeric_char(std::uint8_t ch) { return (ch >= '0' && ch <= '9') || ch == '-' || ch == '.'; }

void delete_at(std::string& text, int position) {
  text.erase(static_cast<std::size_t>(position), 1);
  // Refilling the end with a blank keeps the text at capacity characters.
  text += ' ';
}

// Ends editing: the field shows its start in the after-editing attribute, the caller's cursor
// comes back.
void finish_field(UiState& ui, FieldEdit& field, const TextCursor& saved) {
  field.first_shown = 0;
  draw_field(ui, field);
  paint_field(ui, field, ui.attrs.normal_attr);
  // The saved shape is restored here rather than through show_edit_cursor, so the caller's cursor
  // comes back exactly as it was.
  set_cursor_shape(ui.console, saved.first_line, saved.last_line);
  ui.console.video.cursor.visible = saved.visible;
}

KeyPress key_press_of_code(int code) {
  // The sign tells the two kinds apart: -n becomes extended key n, and a positive code becomes an
  // ordinary key.
  KeyCode key = code < 0 ? extended_key(static_cast<std::uint8_t>(-code))
                         : ordinary_key(static_cast<std::uint8_t>(code));
  return KeyPress{.key_char = key.ch,
                  .key_scan = key.extended() ? key.scan : 0,
                  .key_text = key_text_of(key)};
}

bool text_field_end(const KeyPress& key) {
  return key.key_char == key_char::kEsc || key.key_char == key_char::kEnter ||
         key.key_scan == scan::kF2 || key.key_scan == scan::kF3;
}

bool positioned_field_end(const KeyPress& key) {
  switch (key.key_scan) {
    case scan::kF2: case scan::kUp: case scan::kDown: case scan::kPgUp: case scan::kPgDn:
      return true;
    default:
      return key.key_char == key_char::kEsc || key.key_char == key_char::kEnter;
  }
}

// Edits until the wrapper returns with one of the field's own ending keys.
TypedLine edit_until(UiState& ui, FieldEdit field, bool (*ends)(const KeyPress&)) {
  for (;;) {
    // input_field has already skipped macro keys and Left/Right; any other key outside this
    // field's end set restarts editing at the same cursor, because input_field updates the local
    // copy through its reference.
    TypedLine line = input_field(ui, field);
    if (ends(line.ending)) return line;
  }
}

TypedLine input_at_cursor(UiState& ui, int width, int capacity, bool numeric,
                          const std::string& text, bool masked = false) {
  const TextCursor& cursor = ui.console.video.cursor;
  // Row and column are taken from the live cursor, so the caller must place the cursor first.
  FieldEdit field = start_field(ui, cursor.row, cursor.column, width, numeric, text, capacity);
  field.masked = masked;
  return edit_until(ui, field, text_field_end);
}

}  // namespace

void show_edit_cursor(UiState& ui, bool insert) {
  if (insert) {
    if (ui.monochrome) set_cursor_shape(ui.console, 6, 13);
    else set_cursor_shape(ui.console, 3, 7);
  } else {
    if (ui.monochrome) set_cursor_shape(ui.console, 12, 13);
    else set_cursor_shape(ui.console, 6, 7);
  }
  show_cursor(ui.console);
}

FieldEdit start_field(UiState& ui, int row, int column, int width, bool numeric,
                      const std::string& text, int capacity) {
  FieldEdit field{.row = row, .column = column, .width = width, .numeric = numeric};
  keep_on_screen(field);
  // capacity defaults to 0, so without one the field holds exactly its clamped width.
  field.capacity = std::max(capacity, field.width);
  const TextCursor& cursor = ui.console.video.cursor;
  // The mode follows the cursor shape already set: with show_edit_cursor's colour shapes, 3-7
  // spans 5 lines and inserts, while 6-7 spans 2 lines and overtypes.
  field.insert = cursor.last_line - cursor.first_line + 1 >= kBlockCursorLines;
  set_text(field, text);
  draw_field(ui, field);
  paint_field(ui, field, ui.attrs.input_attr);
  place_cursor(ui, field);
  return field;
}

int edit_field(UiState& ui, FieldEdit& field) {
  // The field is clamped again because the caller may have changed it between calls; the cursor
  // stays in 0 to capacity-1 and the window stays inside the text.
  keep_on_screen(field);
  field.capacity = std::max(field.capacity, field.width);
  field.text.resize(static_cast<std::size_t>(field.capacity), ' ');
  field.cursor = std::clamp(field.cursor, 0, field.capacity - 1);
  field.first_shown = std::clamp(field.first_shown, 0, field.capacity - field.width);
  // Saved before show_edit_cursor changes the shape, so that finish_field can restore the caller's
  // cursor.
  const TextCursor saved = ui.console.video.cursor;
  paint_field(ui, field, ui.attrs.input_attr);
  show_edit_cursor(ui, field.insert);
  const int last = field.capacity - 1;
  std::string& text = field.text;
  for (;;) {
    scroll_to_cursor(field);
    draw_field(ui, field);
    place_cursor(ui, field);
    KeyCode key = take_key(ui.console);
    int code = 0;  // set when the key ends editing
    if (!key.extended()) {
      if (key.ch >= ' ') {
        // In a numeric field a rejected character is dropped without any sign, and the loop waits
        // for the next key.
        if (field.numeric && !numeric_char(key.ch)) continue;
        if (field.insert) {
          text.insert(static_cast<std::size_t>(field.cursor), 1, static_cast<char>(key.ch));
          // Inserting shifts the rest of the text right; the character in the last cell is lost,
          // so the length stays at capacity.
          text.pop_back();  // the last character falls off
        } else {
          text[static_cast<std::size_t>(field.cursor)] = static_cast<char>(key.ch);
        }
        // input_field ignores this code and calls again, so further typing keeps overwriting or
        // inserting at the last cell.
        if (field.cursor == last) code = key.ch;  // typed into the last cell: stay there
        else ++field.cursor;
      } else if (key.ch == key_char::kBackspace) {
        // Backspace on the first character ends with 8, which input_field also swallows.
        if (field.cursor == 0) code = key.ch;
        else delete_at(text, --field.cursor);
      } else {
        // Any other control character, ENTER and Esc included, ends editing with its own code.
        code = key.ch;
      }
    } else {
      switch (key.scan) {
        case scan::kDel:
          delete_at(text, field.cursor);
          break;
        case scan::kLeft:
          // Ending here lets a direct caller of edit_field move to another field; input_field
          // instead resumes editing.
          if (field.cursor == 0) code = -key.scan;
          else --field.cursor;
          break;
        case scan::kRight:
          if (field.cursor == last) code = -key.scan;
          else ++field.cursor;
          break;
        case scan::kHome:
          field.cursor = 0;
          break;
        case scan::kEnd:
          // End moves just past the last non-blank character, but never past the last cell: for
          // "abc" the cursor goes to 3.
          field.cursor = std::min(trimmed_length(text), last);
          break;
        case scan::kIns:
          field.insert = !field.insert;
          show_edit_cursor(ui, field.insert);
          break;
        case scan::kAltEnd:
          // Alt-End blanks the whole text and moves the cursor to the start.
          set_text(field, "");
          field.cursor = 0;
          break;
        default:
          // Every other extended key, arrows and function keys included, ends editing as minus its
          // scan code.
          code = -key.scan;
          break;
      }
    }
    if (code != 0) {
      finish_field(ui, field, saved);
      return code;
    }
  }
}

TypedLine input_field(UiState& ui, FieldEdit& field) {
  for (;;) {
    const int code = edit_field(ui, field);
    if (code < 0) {
      KeyCode key = extended_key(static_cast<std::uint8_t>(-code));
      // edit_field does not intercept macro and repeat-rate keys, so they are acted on here and
      // editing resumes.
      if (intercept_global_key(ui, key)) continue;
      if (key.scan == scan::kLeft || key.scan == scan::kRight) continue;
    } else if (code != key_char::kEsc && code != key_char::kEnter) {
      // The remaining positive codes come from typing into the last cell or from Backspace on the
      // first, and both resume editing.
      continue;
    }
    // Trailing blanks are dropped, so a field left blank gives empty text.
    const auto length = static_cast<std::size_t>(trimmed_length(field.text));
    return TypedLine{.text = field.text.substr(0, length), .ending = key_press_of_code(code)};
  }
}

TypedLine input_text(UiState& ui, int width, const std::string& start) {
  return input_at_cursor(ui, width, width, false, start);
}
TypedLine input_number(UiState& ui, int width, const std::string& start) {
  return input_at_cursor(ui, width, width, true, start);
}
TypedLine input_file_name(UiState& ui, int width, const std::string& start) {
  // Only width cells are shown, but up to kFileNameCapacity characters are held, and the field
  // scrolls sideways over them.
  return input_at_cursor(ui, width, kFileNameCapacity, false, start);
}
TypedLine input_password(UiState& ui, int width) {
  return input_at_cursor(ui, width, width, false, "", true);
}

int typed_whole_number(const TypedLine& line) {
  return rounded_to_whole(leading_decimal(line.text));
}

TypedLine input_text_at(UiState& ui, int row, int column, int width, const std::string& start) {
  // Unlike the input_* helpers, this field is placed explicitly and also ends on Up, Down, PgUp
  // and PgDn, so a form can move between fields.
  return edit_until(ui, start_field(ui, row, column, width, false, start), positioned_field_end);
}

InputColours use_menu_colours_for_input(UiState& ui) {
  InputColours saved{ui.attrs.normal_attr, ui.attrs.input_attr};
  // The field is edited in bar_attr and left in menu_attr; the returned pair must be passed to
  // restore_input_colours, or later fields keep the menu colours.
  ui.attrs.input_attr = ui.attrs.bar_attr;
  ui.attrs.normal_attr = ui.attrs.menu_attr;
  return saved;
}

void restore_input_colours(UiState& ui, InputColours saved) {
  ui.attrs.normal_attr = saved.normal_attr;
  ui.attrs.input_attr = saved.input_attr;
}

}  // namespace qv
