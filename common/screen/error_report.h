// The report of a run-time error on the status line, shared by both programs' error traps and
// by the commands that catch their own errors.
#pragma once

#include <string>

#include "common/screen/ui_state.h"

namespace qv {

// The message text: the utilities program names error 53 "File Not Found"; otherwise "Error"
// and the number with a blank on either side.
std::string error_report_text(ProgramKind program, int error_number);
// "Error" and the number with a blank on either side, whatever the number.
std::string error_number_text(int error_number);

// Writes the message on row 25 (column 27 in the utilities program, column 28 in the print
// program, which clears the row first), then "..." and the ENTER prompt, and waits for ENTER.
void report_error(UiState& ui, int error_number);

}  // namespace qv
