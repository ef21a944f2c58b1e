// The field form: one field's name, length, places, type and attributes on 13 lines, each
// line's rule applied as it is left.
#include <cstdlib>
#include <optional>

#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "utilities/setup/file_setup.h"
#include "utilities/setup/setup_texts.h"

namespace qv {
namespace {

constexpr int kFormBox = 36;         // rows 4 to 20, columns 17 to 59
constexpr int kFormLines = 13;
constexpr int kFirstLineRow = 6;     // line L on row L + 5
constexpr int kEntryColumn = 32;
constexpr int kEntryWidth = 25;      // every line is drawn blank-padded to this
constexpr int kKeysRow = 20;
constexpr int kKeysColumn = 26;
constexpr int kTitleRow = 4;
constexpr int kTitleColumn = 48;
const std::string kUpDownArrows = "\x18\x19";

enum FormLine : int {
  kNameLine = 1, kLengthLine, kPlacesLine, kCharacterLine, kDateLine, kUpdateLine, kYearLine,
  kNoteLine, kNumericLine, kProtectedLine, kInvisibleLine, kUppercaseLine, kFirstCapsLine
};

struct LineEntry {
  int width;
  bool numeric;
  bool yes_no;
};

LineEntry entry_of(int line) {
  switch (line) {
    case kNameLine: return {25, false, false};
    case kLengthLine: return {3, true, false};
    case kPlacesLine: return {1, true, false};
    default: return {1, false, true};
  }
}

// A field while its form is open: the six type flags may all be clear (after "N" on the line
// of the field's type) until the normalisation makes it a Character field again.
struct FormField {
  FieldDefinition& field;
  std::optional<FieldType>& type;

  bool is(FieldType t) const { return type == t; }
};

std::string line_text(const FormField& f, int line) {
  const FieldDefinition& field = f.field;
  switch (line) {
    case kNameLine: return field.name;
    case kLengthLine: return std::to_string(field.length);
    case kPlacesLine: return std::to_string(field.places);
    case kCharacterLine: return yes_no(f.is(FieldType::kCharacter));
    case kDateLine: return yes_no(f.is(FieldType::kDate));
    case kUpdateLine: return yes_no(f.is(FieldType::kUpdate));
    case kYearLine: return yes_no(f.is(FieldType::kYear));
    case kNoteLine: return yes_no(f.is(FieldType::kNote));
    case kNumericLine: return yes_no(f.is(FieldType::kNumeric));
    case kProtectedLine: return yes_no(field.is_protected);
    case kInvisibleLine: return yes_no(field.invisible);
    case kUppercaseLine: return yes_no(field.uppercase);
    default: return yes_no(field.first_capitals);
  }
}

// The length or places typed: the number the entry begins with (blanks before it are passed
// over, then an optional sign and digits with at most one decimal point; the first other
// character, a blank included, ends it; no number is 0), rounded to the nearest whole number
// with a half going to the even neighbour.
std::int16_t whole_number_of_entry(const std::string& text) {
  return static_cast<std::int16_t>(rounded_to_whole(leading_decimal_to_blank(text)));
}

// "Y" on a type line: the field takes that type alone.
void set_type(FormField& f, FieldType type) { f.type = type; }
// "N" on a type line clears that type, possibly leaving none.
void clear_type(FormField& f, FieldType type) {
  if (f.is(type)) f.type.reset();
}

void set_date_kind(FormField& f, FieldType type, std::int16_t length) {
  f.field.uppercase = false;
  f.field.first_capitals = false;
  f.field.places = 0;
  f.field.length = length;
  set_type(f, type);
}

// The rule of a line, given its new text (a Y/N line's text is already "Y" or "N").
void apply_line(FormField& f, int field_number, int line, const std::string& text) {
  FieldDefinition& field = f.field;
  const bool yes = text == "Y";
  const bool first_field = field_number == 1;
  switch (line) {
    case kNameLine: {
      std::string name = text;
      for (char& c : name) {
        if (c == '"') c = '\'';
      }
      field.name = name;
      break;
    }
    case kLengthLine:
      if (f.is(FieldType::kDate) || f.is(FieldType::kUpdate)) field.length = 8;
      else if (f.is(FieldType::kYear)) field.length = 10;
      else field.length = static_cast<std::int16_t>(std::abs(whole_number_of_entry(text)));
      if (field.length <= field.places) field.places = 0;
      break;
    case kPlacesLine:
      if (!f.is(FieldType::kNumeric)) {
        field.places = 0;
      } else {
        field.places = whole_number_of_entry(text);
        if (field.places >= field.length) field.places = 0;
      }
      break;
    case kCharacterLine:
      if (yes) {
        field.places = 0;
        set_type(f, FieldType::kCharacter);
      } else {
        clear_type(f, FieldType::kCharacter);
      }
      break;
    case kDateLine:
      if (yes && !first_field) set_date_kind(f, FieldType::kDate, 8);
      else clear_type(f, FieldType::kDate);
      break;
    case kUpdateLine:
      if (yes && !first_field) {
        set_date_kind(f, FieldType::kUpdate, 8);
        field.is_protected = false;
      } else {
        clear_type(f, FieldType::kUpdate);
      }
      break;
    case kYearLine:
      if (yes && !first_field) set_date_kind(f, FieldType::kYear, 10);
      else clear_type(f, FieldType::kYear);
      break;
    case kNoteLine:
      if (yes && !first_field) {
        field.is_protected = false;
        field.invisible = false;
        field.uppercase = false;
        field.first_capitals = false;
        field.places = 0;
        set_type(f, FieldType::kNote);
      } else {
        clear_type(f, FieldType::kNote);
      }
      break;
    case kNumericLine:
      if (yes && !first_field) {
        field.uppercase = false;
        field.first_capitals = false;
        set_type(f, FieldType::kNumeric);
      } else {
        clear_type(f, FieldType::kNumeric);
      }
      break;
    case kProtectedLine:
      field.is_protected = yes && !f.is(FieldType::kNote) && !f.is(FieldType::kUpdate);
      if (field.is_protected) field.invisible = false;
      break;
    case kInvisibleLine:
      field.invisible = yes && !f.is(FieldType::kNote);
      if (field.invisible) field.is_protected = false;
      break;
    case kUppercaseLine:
      field.uppercase = yes && f.is(FieldType::kCharacter);
      if (field.uppercase) field.first_capitals = false;
      break;
    default:  // kFirstCapsLine
      field.first_capitals = yes && f.is(FieldType::kCharacter);
      if (field.first_capitals) field.uppercase = false;
      break;
  }
}

void draw_form_lines(UiState& ui, const FormField& f) {
  for (int line = 1; line <= kFormLines; ++line) {
    show_at(ui, padded(line_text(f, line), kEntryWidth), kFirstLineRow + line - 1, kEntryColumn,
            ui.attrs.menu_attr);
  }
}

void draw_form(UiState& ui, const FormField& f, int field_number) {
  ui.current_box = kFormBox;
  draw_menu_box(ui, kFormBox);
  draw_menu_items(ui, kFormBox);
  show_at(ui, kUpDownArrows + setup_text::kFormKeysHint, kKeysRow, kKeysColumn,
          ui.attrs.title_attr);
  show_at(ui, std::string(setup_text::kFormTitle) + number_with_leading_blank(field_number) + " ",
          kTitleRow, kTitleColumn, ui.attrs.title_attr);
  draw_form_lines(ui, f);
}

bool ends_line(const KeyPress& key) {
  if (key.key_char == key_char::kEsc || key.key_char == key_char::kEnter) return true;
  if (key.key_char != 0) return false;
  return key.key_scan == scan::kUp || key.key_scan == scan::kDown ||
         key.key_scan == scan::kPgUp || key.key_scan == scan::kPgDn;
}

// Edits one line in the menu colours until a key that ends it; returns its text and that key.
TypedLine edit_line(UiState& ui, int line, const std::string& text) {
  const LineEntry entry = entry_of(line);
  const InputColours saved = use_menu_colours_for_input(ui);
  FieldEdit field = start_field(ui, kFirstLineRow + line - 1, kEntryColumn, entry.width,
                                entry.numeric, text);
  TypedLine typed;
  do typed = input_field(ui, field);
  while (!ends_line(typed.ending));
  restore_input_colours(ui, saved);
  return typed;
}

}  // namespace

void run_field_form(UiState& ui, SetupState& setup, int field_number) {
  std::array<std::optional<FieldType>, kFieldSlots> types;
  for (int n = 1; n <= kFieldSlots; ++n) types[n - 1] = setup.definition.fields[n - 1].type;

  int f = field_number;
  int line = kNameLine;
  auto form_field = [&]() { return FormField{setup.definition.fields[f - 1], types[f - 1]}; };
  draw_form(ui, form_field(), f);
  for (;;) {
    FormField current = form_field();
    const std::string before = line_text(current, line);
    const TypedLine typed = edit_line(ui, line, before);
    std::string text = typed.text;
    if (entry_of(line).yes_no) {
      upcase_in_place(text);
      if (text != "Y" && text != "N") {
        // Refused: the line shows its previous value and stays in editing.
        show_at(ui, padded(before, kEntryWidth), kFirstLineRow + line - 1, kEntryColumn,
                ui.attrs.menu_attr);
        continue;
      }
    }
    apply_line(current, f, line, text);

    const KeyPress& key = typed.ending;
    if (key.key_char == key_char::kEsc) break;
    if (key.key_char == 0 && (key.key_scan == scan::kPgUp || key.key_scan == scan::kPgDn)) {
      f = key.key_scan == scan::kPgUp ? (f == 1 ? kFieldSlots : f - 1)
                                      : (f == kFieldSlots ? 1 : f + 1);
      line = kNameLine;
      draw_form(ui, form_field(), f);
      continue;
    }
    if (key.key_char == 0 && key.key_scan == scan::kUp) line = line == 1 ? kFormLines : line - 1;
    else line = line == kFormLines ? 1 : line + 1;
    draw_form_lines(ui, form_field());
  }
  // A field left without a type is a Character field again.
  for (int n = 1; n <= kFieldSlots; ++n) {
    setup.definition.fields[n - 1].type = types[n - 1].value_or(FieldType::kCharacter);
  }
}

}  // namespace qv
