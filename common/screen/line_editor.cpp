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
  return (field.row - 1) * kScreenColumns + (field.column - 1);
}

// Keeps the field on page 0 and at least one cell wide.
void keep_on_screen(FieldEdit& field) {
  field.row = std::clamp(field.row, 1, kScreenRows);
  field.column = std::clamp(field.column, 1, kScreenColumns);
  field.width = std::clamp(field.width, 1, kPageCells - first_cell(field));
  field.cursor = std::clamp(field.cursor, 0, field.width - 1);
}

Cell& field_cell(UiState& ui, const FieldEdit& field, int cell) {
  return ui.console.video.pages[0][static_cast<std::size_t>(first_cell(field) + cell)];
}

std::string field_text(UiState& ui, const FieldEdit& field) {
  std::string text;
  for (int i = 0; i < field.width; ++i) text += static_cast<char>(field_cell(ui, field, i).ch);
  return text;
}

void write_field(UiState& ui, const FieldEdit& field, const std::string& text) {
  for (int i = 0; i < field.width; ++i) {
    field_cell(ui, field, i).ch =
        static_cast<std::uint8_t>(i < static_cast<int>(text.size()) ? text[i] : ' ');
  }
}

void paint_field(UiState& ui, const FieldEdit& field, std::uint8_t attr) {
  for (int i = 0; i < field.width; ++i) field_cell(ui, field, i).attr = attr;
}

void place_cursor(UiState& ui, const FieldEdit& field) {
  int cell = first_cell(field) + field.cursor;
  set_cursor(ui.console, cell / kScreenColumns + 1, cell % kScreenColumns + 1);
}

// Number of characters up to and including the last non-blank one.
int trimmed_length(const std::string& text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? 0 : static_cast<int>(end) + 1;
}

bool numeric_char(std::uint8_t ch) { return (ch >= '0' && ch <= '9') || ch == '-' || ch == '.'; }

void delete_at(std::string& text, int cell) {
  text.erase(static_cast<std::size_t>(cell), 1);
  text += ' ';
}

// Ends editing: the result into ui.input, the after-editing attribute, the caller's cursor.
void finish_field(UiState& ui, const FieldEdit& field, const TextCursor& saved) {
  std::string text = field_text(ui, field);
  ui.input.length = trimmed_length(text);
  ui.input.text = text.substr(0, static_cast<std::size_t>(ui.input.length));
  paint_field(ui, field, ui.attrs.normal_attr);
  set_cursor_shape(ui.console, saved.first_line, saved.last_line);
  ui.console.video.cursor.visible = saved.visible;
}

void set_key_from_code(UiState& ui, int code) {
  KeyCode key = code < 0 ? extended_key(static_cast<std::uint8_t>(-code))
                         : ordinary_key(static_cast<std::uint8_t>(code));
  ui.key.key_char = key.ch;
  ui.key.key_scan = key.extended() ? key.scan : 0;
  ui.key.key_text = key_text_of(key);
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
void edit_until(UiState& ui, FieldEdit field, bool (*ends)(const KeyPress&)) {
  do input_field(ui, field);
  while (!ends(ui.key));
}

void input_at_cursor(UiState& ui, bool numeric, const std::string& text) {
  const TextCursor& cursor = ui.console.video.cursor;
  edit_until(ui, start_field(ui, cursor.row, cursor.column, ui.input.width, numeric, text),
             text_field_end);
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
                      const std::string& text) {
  FieldEdit field{.row = row, .column = column, .width = width, .numeric = numeric};
  keep_on_screen(field);
  const TextCursor& cursor = ui.console.video.cursor;
  field.insert = cursor.last_line - cursor.first_line + 1 >= kBlockCursorLines;
  write_field(ui, field, text);
  paint_field(ui, field, ui.attrs.input_attr);
  place_cursor(ui, field);
  return field;
}

int edit_field(UiState& ui, FieldEdit& field) {
  keep_on_screen(field);
  const TextCursor saved = ui.console.video.cursor;
  paint_field(ui, field, ui.attrs.input_attr);
  show_edit_cursor(ui, field.insert);
  const int last = field.width - 1;
  for (;;) {
    place_cursor(ui, field);
    KeyCode key = take_key(ui.console);
    std::string text = field_text(ui, field);
    int code = 0;  // set when the key ends editing
    if (!key.extended()) {
      if (key.ch >= ' ') {
        if (field.numeric && !numeric_char(key.ch)) continue;
        if (field.insert) {
          text.insert(static_cast<std::size_t>(field.cursor), 1, static_cast<char>(key.ch));
          text.pop_back();  // the last character falls off
        } else {
          text[static_cast<std::size_t>(field.cursor)] = static_cast<char>(key.ch);
        }
        write_field(ui, field, text);
        if (field.cursor == last) code = key.ch;  // typed into the last cell: stay there
        else ++field.cursor;
      } else if (key.ch == key_char::kBackspace) {
        if (field.cursor == 0) {
          code = key.ch;
        } else {
          delete_at(text, --field.cursor);
          write_field(ui, field, text);
        }
      } else {
        code = key.ch;
      }
    } else {
      switch (key.scan) {
        case scan::kDel:
          delete_at(text, field.cursor);
          write_field(ui, field, text);
          break;
        case scan::kLeft:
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
          field.cursor = std::min(trimmed_length(text), last);
          break;
        case scan::kIns:
          field.insert = !field.insert;
          show_edit_cursor(ui, field.insert);
          break;
        case scan::kAltEnd:
          write_field(ui, field, "");
          field.cursor = 0;
          break;
        default:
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

void input_field(UiState& ui, FieldEdit& field) {
  for (;;) {
    int code = edit_field(ui, field);
    set_key_from_code(ui, code);
    if (code < 0) {
      KeyCode key = extended_key(static_cast<std::uint8_t>(-code));
      if (intercept_global_key(ui, key)) continue;
      if (key.scan == scan::kLeft || key.scan == scan::kRight) continue;
      return;
    }
    if (code == key_char::kEsc || code == key_char::kEnter) return;
  }
}

void input_text(UiState& ui) { input_at_cursor(ui, false, ""); }
void input_number(UiState& ui) { input_at_cursor(ui, true, ""); }
void input_text_with_default(UiState& ui) { input_at_cursor(ui, false, ui.input.text); }
void input_number_with_default(UiState& ui) { input_at_cursor(ui, true, ui.input.text); }

int typed_whole_number(const UiState& ui) {
  const std::string_view typed(ui.input.text);
  const std::size_t length = static_cast<std::size_t>(ui.input.length);
  return rounded_to_whole(leading_decimal(typed.substr(0, length)));
}

void input_text_at(UiState& ui, int row, int column) {
  edit_until(ui, start_field(ui, row, column, ui.input.width, false, ui.input.text),
             positioned_field_end);
}

InputColours use_menu_colours_for_input(UiState& ui) {
  InputColours saved{ui.attrs.normal_attr, ui.attrs.input_attr};
  ui.attrs.input_attr = ui.attrs.bar_attr;
  ui.attrs.normal_attr = ui.attrs.menu_attr;
  return saved;
}

void restore_input_colours(UiState& ui, InputColours saved) {
  ui.attrs.normal_attr = saved.normal_attr;
  ui.attrs.input_attr = saved.input_attr;
}

}  // namespace qv
