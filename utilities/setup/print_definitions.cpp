// "Print file definitions": the definition in memory on the printer, field by field, then the
// data keys and the equation slots. The printout runs before any save as well.
#include "common/screen/menu.h"
#include "common/screen/prompts.h"
#include "common/toolbox/toolbox.h"
#include "utilities/printer_lines.h"
#include "utilities/setup/builder_texts.h"
#include "utilities/setup/screen_builder.h"

namespace qv {
namespace {

constexpr int kRetryBox = 16;  // prompt position row 25, column 24
constexpr int kPrinter = 1;    // LPT1

// A number with a blank before and after it: 5 gives " 5 ".
std::string spaced(long number) { return number_with_leading_blank(number) + " "; }

// A number right-aligned in `width` columns.
std::string right_aligned(long number, std::size_t width) {
  // Pads with leading blanks only: right_aligned(7, 2) gives " 7", while 123 in width 2 stays
  // "123", so a wider number pushes the rest of the line to the right.
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

// Builds one printed line per field: the number in two columns, the name, and the length in
// parentheses in three columns. The type follows, then the decimal places for a Numeric field, the
// validation characters when there are any, and the lookup source when the field is linked. Field
// 3 named CITY of length 20 starts " 3 CITY ( 20) ".
std::string field_line(const DatabaseDefinition& definition, int n) {
  const FieldDefinition& field = definition.fields[static_cast<std::size_t>(n - 1)];
  std::string line = right_aligned(n, 2) + " " + field.name + " (" +
                     right_aligned(field.length, 3) + ") " + type_description(field);
  if (field.type == FieldType::kNumeric) line += spaced(field.places) + builder_text::kDecimalPlaces;
  if (!field.validation.empty()) {
    line += builder_text::kValidated + field.validation + builder_text::kValidatedEnd;
  }
  if (field.lookup_source != 0) line += builder_text::kLookupFrom + spaced(field.lookup_source);
  return line + " ";
}

}  // namespace

// Equation texts come from setup.equation_slots, not from definition.equations, so each equation
// prints as it was typed. A slot with no field prints only its number.
std::vector<std::string> definition_printout(const SetupState& setup) {
  const DatabaseDefinition& definition = setup.definition;
  std::vector<std::string> lines = {builder_text::kFile + setup.database_name, " ",
                                    spaced(fields_in_use(definition)) + builder_text::kFields,
                                    ""};
  // Fields past fields_in_use are not printed, and the count line above gives the same number.
  for (int n = 1; n <= fields_in_use(definition); ++n) lines.push_back(field_line(definition, n));
  lines.insert(lines.end(), {" ", builder_text::kDataKeys, ""});
  for (int i = 1; i <= kDataKeyCount; ++i) {
    const std::string& key = definition.data_keys[static_cast<std::size_t>(i - 1)];
    lines.push_back(spaced(i) + (key.empty() ? builder_text::kNotDefined : key));
  }
  lines.insert(lines.end(), {" ", builder_text::kEquations, " "});
  for (int k = 1; k <= kEquationSlots; ++k) {
    const EquationSlot& slot = setup.equation_slots[static_cast<std::size_t>(k - 1)];
    std::string line = right_aligned(k, 2) + " ";
    if (slot.field != 0) {
      line += builder_text::kEquationField + spaced(slot.field) + builder_text::kEquals +
              slot.typed_text;
    }
    lines.push_back(line);
  }
  return lines;
}

void print_file_definitions(UiState& ui, SetupState& setup) {
  // Each failed readiness check beeps and asks again. Answering No leaves with nothing sent, so
  // the printer is opened only once it reports ready.
  while (!printer_ready(kPrinter)) {
    beep(ui.console);
    if (ask_yes_no_at(ui, kRetryBox, builder_text::kPrinterRetry) == YesNoAnswer::kNo) return;
  }
  PrinterLines printer = open_printer_lines();
  for (const std::string& line : definition_printout(setup)) print_text_line(printer, line);
  if (setup.laser_printer) print_form_feed(printer);
  close_printer_lines(printer);
}

}  // namespace qv
