// "Validate" and "Lookup": the characters a one-character field may hold, and the links that
// fill a lookup field from a source field below it. Neither marks the definition as changed.
#include "common/screen/field_columns.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "utilities/setup/file_setup.h"
#include "utilities/setup/setup_texts.h"

namespace qv {
namespace {

// Validate: the title above the list window, the hint and the entry on row 22, the keys on
// row 23.
constexpr ScreenText kValidateTitle{setup_text::kValidateTitle, 1, 35};
constexpr int kValidateHintRow = 22;
constexpr int kValidateHintColumn = 10;
constexpr int kEntryRow = 22;
constexpr int kCurrentColumn = 1;     // "Validation = [" ... "]"
constexpr int kNewEntryColumn = 41;   // "Type new validation: " and the entry
constexpr int kValidationWidth = 12;
constexpr int kKeysRow = 23;
constexpr int kKeysColumn = 30;
constexpr int kLastValidatedField = kFieldSlots - 1;  // line 36 holds the protection block

// Lookup: the title above the window, the lookup-field hint on row 22 and the source and
// delete hints on row 23.
constexpr ScreenText kLookupTitle{setup_text::kLookupTitle, 1, 30};
constexpr int kLookupHintRow = 22;
constexpr int kSecondHintRow = 23;
constexpr int kHintColumn = 1;

constexpr char kDoubleQuote = '"';

FieldDefinition& field_of(SetupState& setup, int n) { return setup.definition.fields[n - 1]; }

bool can_be_validated(const SetupState& setup, int n) {
  const FieldDefinition& field = setup.definition.fields[n - 1];
  return n >= 2 && n <= setup.definition.field_count && n <= kLastValidatedField &&
         !field.name.empty() && field.type == FieldType::kCharacter && field.length == 1;
}

bool is_linked(const FieldDefinition& field) {
  return field.lookup_source != 0 || field.lookup_target != 0;
}

// The lookup field need not have a name; the source must.
bool can_be_lookup_field(const FieldDefinition& field, int n) {
  return n >= 2 && field.type == FieldType::kCharacter && !is_linked(field);
}
bool can_be_source(const FieldDefinition& field, int n, int lookup_field) {
  return n >= 1 && n < lookup_field && field.type == FieldType::kCharacter &&
         !field.name.empty() && !is_linked(field);
}

// Steps 5 and 6 of Validate for field v, until a new validation is typed or Esc.
void edit_validation(UiState& ui, SetupState& setup, int v) {
  const std::uint8_t attr = ui.attrs.normal_attr;
  for (;;) {
    clear_lines(ui, kEntryRow);
    show_at(ui, setup_text::kValidationOpen + field_of(setup, v).validation +
                    setup_text::kValidationClose,
            kEntryRow, kCurrentColumn, attr);
    show_at(ui, std::string(setup_text::kCancelHint) + setup_text::kEraseHint, kKeysRow,
            kKeysColumn, attr);
    const std::string prompt = setup_text::kTypeNewValidation;
    show_at(ui, prompt, kEntryRow, kNewEntryColumn, attr);
    set_cursor(ui.console, kEntryRow, kNewEntryColumn + static_cast<int>(prompt.size()));
    const TypedLine typed = input_text(ui, kValidationWidth);
    // In this order: a double quote (it would end the string in the definition file) is
    // ignored whatever key ended the entry.
    if (typed.text.find(kDoubleQuote) != std::string::npos) continue;
    if (ended_with_scan(typed, scan::kF3)) continue;
    if (ended_with_scan(typed, scan::kF2)) {
      field_of(setup, v).validation.clear();
      continue;
    }
    if (ended_with_char(typed, key_char::kEsc)) return;
    if (typed.text.empty()) continue;
    field_of(setup, v).validation = typed.text;
    return;
  }
}

void show_lookup_list(UiState& ui, const SetupState& setup) {
  show_field_columns(ui, setup.definition, FieldColumnsLook{.lookup_marks = true});
  show_at(ui, kLookupTitle, ui.attrs.normal_attr);
}

void show_hint(UiState& ui, const std::string& what, const std::string& ending, int row) {
  show_at(ui, std::string(setup_text::kSelect) + what + ending, row, kHintColumn,
          ui.attrs.normal_attr);
}

// Delete: the link of the pointed lookup field is removed at both ends; any other field
// changes nothing.
void delete_lookup_link(UiState& ui, SetupState& setup, int& pointed) {
  show_hint(ui, setup_text::kFieldToDelete, std::string(setup_text::kOrEscToCancel) + " ",
            kSecondHintRow);
  pointed = point_to_field(ui, pointed, kFieldSlots);
  while (!is_ordinary_key(ui, key_char::kEsc) && !is_ordinary_key(ui, key_char::kEnter)) {
    pointed = point_to_field(ui, pointed, kFieldSlots);
  }
  if (is_ordinary_key(ui, key_char::kEsc)) return;
  FieldDefinition& lookup = field_of(setup, pointed);
  const int source = lookup.lookup_source;
  if (source < 1 || source > kFieldSlots) return;
  if (field_of(setup, source).lookup_target == pointed) field_of(setup, source).lookup_target = 0;
  lookup.lookup_source = 0;
}

enum class LookupStep { kRedraw, kLeave };

// Steps 2 to 5 of Lookup, and Delete by F2.
LookupStep choose_link(UiState& ui, SetupState& setup, int& pointed) {
  for (;;) {
    clear_lines(ui, kLookupHintRow);
    show_hint(ui, setup_text::kLookupFieldOrDelete, setup_text::kOrEscToExit, kLookupHintRow);
    int f = 0;
    while (f == 0) {
      pointed = point_to_field(ui, pointed, kFieldSlots);
      if (is_ordinary_key(ui, key_char::kEsc)) return LookupStep::kLeave;
      if (is_extended_key(ui, scan::kF2)) {
        delete_lookup_link(ui, setup, pointed);
        return LookupStep::kRedraw;
      }
      if (is_ordinary_key(ui, key_char::kEnter) &&
          can_be_lookup_field(field_of(setup, pointed), pointed)) {
        f = pointed;
      }
    }
    show_hint(ui, setup_text::kSourceField, setup_text::kOrEscToCancel, kSecondHintRow);
    int s = f;
    for (;;) {
      s = point_to_field(ui, s, kFieldSlots);
      if (is_ordinary_key(ui, key_char::kEsc)) break;
      if (!is_ordinary_key(ui, key_char::kEnter) || !can_be_source(field_of(setup, s), s, f)) {
        continue;
      }
      field_of(setup, s).lookup_target = static_cast<std::int16_t>(f);
      field_of(setup, f).lookup_source = static_cast<std::int16_t>(s);
      return LookupStep::kRedraw;
    }
    // Esc at the source: the lookup field is asked again; the pointer left on the source
    // stands where the next pointing starts.
    pointed = s;
  }
}

}  // namespace

void run_validation_editor(UiState& ui, SetupState& setup) {
  for (;;) {
    show_field_columns(ui, setup.definition);
    show_at(ui, kValidateTitle, ui.attrs.normal_attr);
    show_at(ui, std::string(setup_text::kSelect) + setup_text::kFieldToValidate +
                    setup_text::kOrEscToExit,
            kValidateHintRow, kValidateHintColumn, ui.attrs.normal_attr);
    int v = 1;
    for (;;) {
      v = point_to_field(ui, v, kFieldSlots);
      if (is_ordinary_key(ui, key_char::kEsc)) return;
      if (is_ordinary_key(ui, key_char::kEnter) && can_be_validated(setup, v)) break;
    }
    show_field_name_inverse(ui, setup.definition, v);
    edit_validation(ui, setup, v);
  }
}

void run_lookup_editor(UiState& ui, SetupState& setup) {
  int pointed = 1;
  for (;;) {
    show_lookup_list(ui, setup);
    if (choose_link(ui, setup, pointed) == LookupStep::kLeave) return;
  }
}

}  // namespace qv
