// The field definition list: the 36 fields in two pages of 18, with a pointer.
#include "common/screen/key_readers.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "utilities/setup/file_setup.h"
#include "utilities/setup/setup_texts.h"

namespace qv {
namespace {

// The list shows one page of 18 fields at a time; F3 flips the first field shown between 1 and 19.
constexpr int kPageFields = 18;
constexpr int kWindowTop = 2;  // dialog window rows 2 to 22
constexpr int kWindowInnerRows = 19;
constexpr int kHeadingRow = 2;
constexpr int kHeadingColumn = 16;
constexpr int kFirstFieldRow = 4;  // rows 4 to 21
constexpr int kNumberColumn = 11;  // the pointer replaces the number's leading blank
constexpr int kNumberWidth = 3;
constexpr int kNameColumn = 15;
constexpr int kNameWidth = 25;
constexpr int kLengthColumn = 40;
constexpr int kTypeColumn = 45;
constexpr int kPlacesColumn = 68;
constexpr int kKeysRow = 23;
constexpr int kKeysColumn = 24;
constexpr int kEnterRow = 24;
constexpr int kEnterColumn = 22;
constexpr char kPointer = '\x10';  // 16
constexpr char kHorizontalLine = '\xC4';  // 196
const std::string kUpDownArrows = "\x18\x19";

// Joins the column labels with runs of 13, 3 and 12 horizontal-line characters, so each label
// starts over the column that the rows below fill.
std::string list_heading() {
  return std::string(setup_text::kListHeadingName) + std::string(13, kHorizontalLine) +
         setup_text::kListHeadingLength + std::string(3, kHorizontalLine) +
         setup_text::kListHeadingType + std::string(12, kHorizontalLine) +
         setup_text::kListHeadingPlaces;
}

// Both pages share the same rows: field 1 and field 19 land on row 4, and field 20 on 4 + 19 % 18
// = row 5.
int row_of(int field_number) { return kFirstFieldRow + (field_number - 1) % kPageFields; }

void draw_field_list(UiState& ui, const DatabaseDefinition& definition, int first_field) {
  clear_screen(ui);
  hide_cursor(ui.console);
  open_dialog_window(ui, kWindowTop, kWindowInnerRows);
  const std::uint8_t attr = ui.attrs.normal_attr;
  show_at(ui, list_heading(), kHeadingRow, kHeadingColumn, attr);
  // Draws only the page's 18 fields, from first_field up to first_field + 17.
  for (int n = first_field; n < first_field + kPageFields; ++n) {
    const FieldDefinition& field = definition.fields[n - 1];
    const int row = row_of(n);
    // The number is padded to three columns, so writing the pointer at kNumberColumn never touches
    // the digits.
    show_at(ui, padded(number_with_leading_blank(n), kNumberWidth), row, kNumberColumn, attr);
    show_at(ui, padded(field.name, kNameWidth), row, kNameColumn, attr);
    show_at(ui, number_with_leading_blank(field.length), row, kLengthColumn, attr);
    show_at(ui, type_description(field), row, kTypeColumn, attr);
    show_at(ui, number_with_leading_blank(field.places), row, kPlacesColumn, attr);
  }
  show_at(ui, kUpDownArrows + setup_text::kListKeysHint, kKeysRow, kKeysColumn, attr);
  show_at(ui, enter_prompt_text(ui) + setup_text::kCreateFieldDefinition, kEnterRow,
          kEnterColumn, attr);
}

// Writing a blank here erases the pointer that kPointer drew.
void put_pointer(UiState& ui, int field_number, char ch) {
  show_at(ui, std::string(1, ch), row_of(field_number), kNumberColumn, ui.attrs.normal_attr);
}

}  // namespace

void run_field_definition_editor(UiState& ui, SetupState& setup) {
  for (;;) {
    // Each return from the field form starts again on page 1 with field 1 pointed at, and redraws
    // the list from the edited definition.
    int first_field = 1;
    int pointed = 1;
    draw_field_list(ui, setup.definition, first_field);
    for (;;) {
      put_pointer(ui, pointed, kPointer);
      read_menu_key(ui);
      const KeyPress& key = ui.key;
      if (key.key_char == key_char::kEsc) return;
      if (key.key_char == key_char::kEnter) break;
      int next = pointed;
      // Up and Down stop at the first and last field of the page and do not wrap; a key that
      // leaves next unchanged is ignored.
      if (is_extended_key(ui, scan::kUp) && pointed > first_field) next = pointed - 1;
      if (is_extended_key(ui, scan::kDown) && pointed < first_field + kPageFields - 1) {
        next = pointed + 1;
      }
      if (is_extended_key(ui, scan::kF3)) {
        // F3 switches to the other page, redraws it and puts the pointer on its first field.
        first_field = first_field == 1 ? kPageFields + 1 : 1;
        pointed = first_field;
        draw_field_list(ui, setup.definition, first_field);
        continue;
      }
      if (next == pointed) continue;
      // The old pointer is blanked before the new one is drawn on the next pass.
      put_pointer(ui, pointed, ' ');
      pointed = next;
    }
    // Clears the key hints from row 23 down before the form opens.
    clear_lines(ui, kKeysRow);
    // Set on every Enter, whether or not the form then changes anything.
    setup.unsaved_changes = true;
    run_field_form(ui, setup, pointed);
    // Runs after every form, before the list is drawn again.
    normalise_fields(setup);
  }
}

}  // namespace qv
