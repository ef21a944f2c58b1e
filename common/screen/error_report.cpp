/*
 * Builds the status-line message for a run-time error and holds it there until ENTER.
 * error_report_text picks the wording from the program and the error number. report_error places
 * that text on row 25, at a column that depends on the program, hides the cursor and blocks in
 * wait_for_enter, which still acts on macro keys.
 */
#include "common/screen/error_report.h"

#include "common/screen/key_readers.h"
#include "common/screen/primitives.h"

namespace qv {

namespace {
constexpr int kStatusRow = 25;
constexpr int kUtilitiesErrorColumn = 27;
constexpr int kPrintErrorColumn = 28;
const char* const kFileNotFoundText = "File Not Found";
const char* const kErrorText = "Error";
}  // namespace

std::string error_report_text(ProgramKind program, int error_number) {
  // Only the utilities program renames 53; the print program shows it as "Error 53 ".
  if (program == ProgramKind::kUtilities && error_number == 53) return kFileNotFoundText;
  return error_number_text(error_number);
}

std::string error_number_text(int error_number) {
  return std::string(kErrorText) + " " + std::to_string(error_number) + " ";
}

void report_error(UiState& ui, int error_number) {
  int column = kUtilitiesErrorColumn;
  if (ui.program == ProgramKind::kPrint) {
    column = kPrintErrorColumn;
    fill_rectangle(ui.console, kStatusRow, 1, kStatusRow, kScreenColumns, ui.attrs.normal_attr,
                   ' ');
  }
  // Both error traps ask with "press" in lower case.
  std::string text = error_report_text(ui.program, error_number) + "...press " + kEnterSymbol;
  put_text(ui.console, text, kStatusRow, column, ui.attrs.normal_attr);
  hide_cursor(ui.console);
  wait_for_enter(ui);
}

}  // namespace qv
