#include "common/screen/field_columns.h"

#include "common/screen/key_readers.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"

namespace qv {

namespace {

// The window over rows 2-21, columns 10-71.
constexpr int kWindowTop = 2;
constexpr int kWindowInnerRows = 18;
constexpr int kWindowBottom = 21;

// The middle line, and the characters that join it to the window's top and bottom frame.
constexpr int kMiddleColumn = 40;
constexpr char kMiddleLine = '\xB3';    // 179
constexpr char kMiddleTop = '\xC2';     // 194
constexpr char kMiddleBottom = '\xC1';  // 193

// The places of one column of the list.
struct ColumnPlaces {
  int pointer;
  int number;  // two cells, right-aligned
  int marks;   // two cells
  int name;
};
constexpr ColumnPlaces kOddFieldPlaces{10, 11, 13, 15};
constexpr ColumnPlaces kEvenFieldPlaces{40, 41, 43, 45};

// The lookup variant: names cut to this width, then the mark and the source field's number.
constexpr std::size_t kLookupNameWidth = 21;
constexpr char kLookupMark = '\xDB';  // 219

// The pointer, the line it leaves behind, and the hint on row 25 at column 28: "Use", the left,
// up, down and right arrows, " and press ENTER".
constexpr std::uint8_t kPointerChar = 16;
constexpr std::uint8_t kPointerTrackChar = 179;
constexpr int kHintRow = 25;
constexpr int kHintColumn = 28;
const std::string kPointerHint = std::string("Use ") + "\x1B\x18\x19\x1A" + " and press ENTER";

int row_of(int field) { return (field + 1) / 2 + 2; }  // rows 3 to 20

const ColumnPlaces& places_of(int field) {
  return field % 2 != 0 ? kOddFieldPlaces : kEvenFieldPlaces;
}

std::string number_in_two_cells(int number) {
  const std::string digits = std::to_string(number);
  return digits.size() < 2 ? " " + digits : digits;
}

// Number, two blanks and the name as the look shows it.
std::string slot_text(const DatabaseDefinition& definition, int field,
                      const FieldColumnsLook& look) {
  std::string text = number_in_two_cells(field) + "  ";
  if (field > look.named_fields) return text;
  const FieldDefinition& slot = definition.fields[static_cast<std::size_t>(field - 1)];
  if (!look.lookup_marks) return text + slot.name;
  text += slot.name.substr(0, kLookupNameWidth);
  if (slot.lookup_source != 0) {
    text += kLookupMark + number_with_leading_blank(slot.lookup_source) + " ";
  }
  return text;
}

void put_pointer(UiState& ui, int field, std::uint8_t ch) {
  const int row = row_of(field);
  const int column = places_of(field).pointer;
  fill_rectangle(ui.console, row, column, row, column, ui.attrs.normal_attr, ch);
}

bool ends_pointing(const UiState& ui) {
  if (is_ordinary_key(ui, key_char::kEnter) || is_ordinary_key(ui, key_char::kEsc)) return true;
  if (is_extended_key(ui, scan::kF2)) return true;
  return ui.program == ProgramKind::kUtilities && is_extended_key(ui, scan::kF3);
}

// The field the last key moves to, or the same field when it does not move.
int field_after_key(const UiState& ui, int field, int count) {
  if (is_extended_key(ui, scan::kUp)) return field > 2 ? field - 2 : field;
  if (is_extended_key(ui, scan::kDown)) return field + 2 <= count ? field + 2 : field;
  if (is_extended_key(ui, scan::kRight)) return field + 1 <= count ? field + 1 : field;
  if (is_extended_key(ui, scan::kLeft)) return field > 1 ? field - 1 : field;
  if (is_extended_key(ui, scan::kHome)) return 1;
  if (is_extended_key(ui, scan::kEnd)) return count > 0 ? count : field;
  return field;
}

}  // namespace

void show_field_columns(UiState& ui, const DatabaseDefinition& definition,
                        const FieldColumnsLook& look) {
  const std::uint8_t attr = ui.attrs.normal_attr;
  clear_screen(ui);
  open_dialog_window(ui, kWindowTop, kWindowInnerRows);
  for (int odd = 1; odd < kFieldSlots; odd += 2) {
    const int row = row_of(odd);
    // The left text of the lookup variant can reach the middle line, which is drawn over it.
    show_at(ui, slot_text(definition, odd, look), row, kOddFieldPlaces.number, attr);
    show_at(ui, std::string(1, kMiddleLine), row, kMiddleColumn, attr);
    show_at(ui, slot_text(definition, odd + 1, look), row, kEvenFieldPlaces.number, attr);
  }
  show_at(ui, std::string(1, kMiddleTop), kWindowTop, kMiddleColumn, attr);
  show_at(ui, std::string(1, kMiddleBottom), kWindowBottom, kMiddleColumn, attr);
}

void show_field_name_inverse(UiState& ui, const DatabaseDefinition& definition, int field) {
  if (field < 1 || field > kFieldSlots) return;
  show_at(ui, definition.fields[static_cast<std::size_t>(field - 1)].name, row_of(field),
          places_of(field).name, ui.attrs.input_attr);
}

void show_field_mark(UiState& ui, int field, MarkCell cell, const std::string& mark) {
  const int column = places_of(field).marks + (cell == MarkCell::kSecond ? 1 : 0);
  show_at(ui, mark, row_of(field), column, ui.attrs.input_attr);
}

int choose_one_field(UiState& ui, const DatabaseDefinition& definition, const std::string& hint,
                     int hint_row, int hint_column) {
  show_field_columns(ui, definition);
  show_at(ui, hint, hint_row, hint_column, ui.attrs.normal_attr);
  int field = 1;
  for (;;) {
    field = point_to_field(ui, field, kFieldSlots);
    if (ui.key.key_char == key_char::kEsc) return 0;
    if (ui.key.key_char == key_char::kEnter && field >= 1 && field <= definition.field_count) {
      return field;
    }
  }
}

int point_to_field(UiState& ui, int current, int count) {
  put_text(ui.console, kPointerHint, kHintRow, kHintColumn, ui.attrs.normal_attr);
  int field = current;
  put_pointer(ui, field, kPointerChar);
  for (;;) {
    read_menu_key(ui);
    if (ends_pointing(ui)) break;
    const int next = field_after_key(ui, field, count);
    if (next == field) continue;
    put_pointer(ui, field, kPointerTrackChar);
    field = next;
    put_pointer(ui, field, kPointerChar);
  }
  clear_status_line(ui);
  return field;
}

}  // namespace qv
