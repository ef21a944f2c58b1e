// "Calculated fields": up to ten Numeric fields get an equation over lower-numbered Numeric
// fields and one optional constant. The typed equation is kept per slot while setup runs; the
// definition keeps the encoded steps and the constant.
#include <cmath>
#include <limits>

#include "common/screen/field_columns.h"
#include "common/screen/key_readers.h"
#include "common/screen/line_editor.h"
#include "common/screen/menu.h"
#include "common/screen/primitives.h"
#include "common/toolbox/toolbox.h"
#include "utilities/setup/file_setup.h"
#include "utilities/setup/setup_texts.h"

namespace qv {
namespace {

constexpr int kMenuBox = 32;  // row 13, column 23: Define, List, Esc-exit
constexpr int kDefineItem = 1;
constexpr int kListItem = 2;

// Define: the title on the list window's top line, the hint under the window, the operators on
// row 1, the equation on row 23 and the messages on row 25.
constexpr ScreenText kDefineTitle{setup_text::kCalculatedFieldsTitle, 2, 31};
constexpr int kSelectRow = 24;
constexpr int kSelectColumn = 10;
constexpr ScreenText kOperators{setup_text::kOperatorsHint, 1, 3};
constexpr ScreenText kTypeInEquation{setup_text::kTypeInEquation, 25, 33};
constexpr int kEquationRow = 23;
constexpr int kEquationColumn = 10;
constexpr int kEquationWidth = 40;
constexpr ScreenText kInvalidEquation{setup_text::kInvalidEquation, 25, 25};

// List: the title, a rule under it, two empty lines, then a line per slot; the closing rule
// on row 23.
constexpr ScreenText kListTitle{setup_text::kCalculatedFieldsTitle, 1, 31};
constexpr int kRuleRow = 2;
constexpr int kFirstListRow = 5;
constexpr int kClosingRuleRow = 23;
constexpr int kRuleWidth = 79;
constexpr char kRuleChar = '\xC4';  // 196

constexpr int kLowestCalculatedField = 3;
constexpr int kLowestOperand = 2;
constexpr std::size_t kConstantWidth = 8;
constexpr char kOperandBase = 64;  // field m is the character 64 + m
constexpr char kConstantStep = '_';

bool is_operator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// The slot already belonging to the field, else the lowest free one; 0 when all ten belong to
// other fields.
int slot_for(const SetupState& setup, int field) {
  for (int slot = 1; slot <= kEquationSlots; ++slot) {
    if (setup.equation_slots[slot - 1].field == field) return slot;
  }
  for (int slot = 1; slot <= kEquationSlots; ++slot) {
    if (setup.equation_slots[slot - 1].field == 0) return slot;
  }
  return 0;
}

void store_equation(SetupState& setup, int field, int slot, const EncodedEquation& equation) {
  setup.unsaved_changes = true;
  FieldDefinition& calculated = setup.definition.fields[field - 1];
  calculated.calculation_slot = static_cast<std::int16_t>(slot);  // its description gains "Calc"
  calculated.factor = equation.factor;
  setup.definition.equations[slot - 1] = equation.encoded;
  setup.equation_slots[slot - 1] = {static_cast<std::int16_t>(field), equation.typed};
}

// Steps 1 to 3: a named field of the definition pointed at; 0 after Esc.
int point_at_defined_field(UiState& ui, const DatabaseDefinition& definition) {
  show_field_columns(ui, definition);
  show_at(ui, kDefineTitle, ui.attrs.normal_attr);
  show_at(ui, std::string(setup_text::kSelect) + setup_text::kFieldToDefine +
                  setup_text::kOrEscToCancel,
          kSelectRow, kSelectColumn, ui.attrs.normal_attr);
  int field = 1;
  for (;;) {
    field = point_to_field(ui, field, kFieldSlots);
    if (is_ordinary_key(ui, key_char::kEsc)) return 0;
    if (!is_ordinary_key(ui, key_char::kEnter)) continue;
    if (field <= definition.field_count && !definition.fields[field - 1].name.empty()) {
      return field;
    }
  }
}

enum class EquationEntry { kStored, kAbandoned };

// Steps 5 to 9: the equation typed until it is valid (stored) or Esc.
EquationEntry type_equation(UiState& ui, SetupState& setup, int field, int slot) {
  show_at(ui, kOperators, ui.attrs.normal_attr);
  clear_lines(ui, kSelectRow);
  const std::string label =
      setup.definition.fields[field - 1].name + setup_text::kEquationSign;
  for (;;) {
    clear_status_line(ui);
    show_at(ui, kTypeInEquation, ui.attrs.normal_attr);
    show_at(ui, label, kEquationRow, kEquationColumn, ui.attrs.normal_attr);
    set_cursor(ui.console, kEquationRow, kEquationColumn + static_cast<int>(label.size()));
    // Prefilled with the slot's stored text, never with a rejected one.
    const TypedLine typed =
        input_text(ui, kEquationWidth, setup.equation_slots[slot - 1].typed_text);
    if (ended_with_char(typed, key_char::kEsc)) return EquationEntry::kAbandoned;
    if (!ended_with_char(typed, key_char::kEnter)) continue;
    if (const auto equation = encode_equation(typed.text, field, setup.definition)) {
      store_equation(setup, field, slot, *equation);
      return EquationEntry::kStored;
    }
    show_at(ui, kInvalidEquation, ui.attrs.normal_attr);
    const int message_end =
        kInvalidEquation.column + static_cast<int>(std::string(kInvalidEquation.text).size());
    set_cursor(ui.console, kInvalidEquation.row, message_end);
    continue_prompt(ui);
  }
}

void define_equation(UiState& ui, SetupState& setup) {
  for (;;) {
    const int field = point_at_defined_field(ui, setup.definition);
    if (field == 0) return;
    const FieldDefinition& chosen = setup.definition.fields[field - 1];
    const int slot = slot_for(setup, field);
    if (field < kLowestCalculatedField || chosen.type != FieldType::kNumeric || slot == 0) {
      beep(ui.console);
      continue;
    }
    if (type_equation(ui, setup, field, slot) == EquationEntry::kStored) return;
  }
}

void list_equations(UiState& ui, const SetupState& setup) {
  clear_screen(ui);
  hide_cursor(ui.console);
  const std::uint8_t attr = ui.attrs.normal_attr;
  const std::string rule(kRuleWidth, kRuleChar);
  show_at(ui, kListTitle, attr);
  show_at(ui, rule, kRuleRow, 1, attr);
  int row = kFirstListRow;
  for (int slot = 1; slot <= kEquationSlots; ++slot) {
    if (setup.definition.equations[slot - 1].empty()) continue;
    const EquationSlot& equation = setup.equation_slots[slot - 1];
    show_at(ui, setup_text::kListField + number_with_leading_blank(equation.field) + " " +
                    setup_text::kListEquals + equation.typed_text,
            row++, 1, attr);
  }
  if (row == kFirstListRow) show_at(ui, setup_text::kNoneDefined, row, 1, attr);
  show_at(ui, rule, kClosingRuleRow, 1, attr);
  press_enter_prompt(ui);
}

}  // namespace

std::optional<EncodedEquation> encode_equation(const std::string& typed, int field,
                                               const DatabaseDefinition& definition) {
  EncodedEquation result;
  result.typed = typed.starts_with('+') ? typed : "+" + typed;
  const std::string& t = result.typed;
  const std::size_t n = t.size();
  // Positions count from 1: the character at position p is t[p - 1].
  auto at = [&t](std::size_t p) { return t[p - 1]; };
  int constants = 0;
  std::size_t p = 0;
  while (p < n) {
    ++p;
    const char c = at(p);
    if (is_operator(c)) {
      result.encoded += c;
      if (p == n) return std::nullopt;  // an operator at the end
      ++p;
      // One digit or two: the second is consumed only when the number has two digits, so a
      // leading zero (05) leaves the 5 to be read as an operator and fails.
      const int v = rounded_to_whole(leading_decimal_with_exponent(t.substr(p - 1, 2)));
      if (v < kLowestOperand || v >= field) return std::nullopt;
      if (definition.fields[static_cast<std::size_t>(v - 1)].type != FieldType::kNumeric) {
        return std::nullopt;
      }
      result.encoded += static_cast<char>(kOperandBase + v);
      if (v >= 10) ++p;
    } else if (c == '$') {
      result.encoded += c;
      if (p == n) return std::nullopt;
      ++p;
      if (++constants > 1) return std::nullopt;
      const std::string s = t.substr(p - 1, kConstantWidth);
      const double value = leading_decimal_with_exponent(s);
      // A constant beyond single precision (9E99) cannot be kept in the definition file.
      if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
      result.factor = static_cast<float>(value);
      result.encoded += kConstantStep;
      if (result.factor == 0) return std::nullopt;
      // The constant ends at the first character after its sign that is below "." or is "/";
      // that character is read next as an operator. Without one the equation ends here, and
      // what follows the 8 characters is ignored.
      std::size_t j = 2;
      while (j <= s.size() && !(s[j - 1] < '.' || s[j - 1] == '/')) ++j;
      if (j > s.size()) return result;
      p = p + j - 2;
    } else {
      return std::nullopt;
    }
  }
  return result;
}

void run_calculated_fields(UiState& ui, SetupState& setup) {
  for (;;) {
    clear_screen(ui);
    draw_desktop(ui);
    hide_cursor(ui.console);
    ui.current_box = kMenuBox;
    draw_menu_box(ui, kMenuBox);
    draw_menu_items(ui, kMenuBox);
    const int selection = run_menu_bar(ui, kMenuBox);
    if (selection == kDefineItem) {
      define_equation(ui, setup);
    } else if (selection == kListItem) {
      list_equations(ui, setup);
    } else {
      return;
    }
  }
}

}  // namespace qv
