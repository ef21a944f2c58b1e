// Forms: up to four free-form pages of 66 lines of 80 characters per database (the forms file,
// common/database/forms_file.h), drawn on a full-screen canvas and printed once for every
// selected record. Markers in the text place values when a form is printed:
//
// | Marker            | Printed                                                            |
// |-------------------|--------------------------------------------------------------------|
// | "\"               | nothing more: the line ends there and the form with it             |
// | "@"               | today as mm-dd-yy                                                  |
// | "["               | today written out: "Mar 5, 2024"                                   |
// | "#" field number  | the field as stored, in its full length                            |
// | "^" field number  | a name stored "last, first" as "first last", padded or cut to the  |
// |                   | field's length (a value without ", " as stored)                    |
//
// A field number is one or two digits, the first 1-9; a number above field_count, or a
// marker without a digit after it, prints nothing for the marker and leaves the digits as
// text. Invisible fields print as blanks, date fields month first. Only the first 79
// characters of a line are printed.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/database/forms_file.h"
#include "print/print_state.h"
#include "print/record_printers.h"

namespace qv {

// What the forms list shows of form n (entry n - 1): read when the command starts and changed
// by a save.
struct FormListEntry {
  std::string name;  // 20 characters, as stored
  bool defined = false;
};
using FormsList = std::array<FormListEntry, kFormCount>;

// The Forms command: the Forms menu with Design and Print. Design returns to the menu; Print
// hands the chosen form to the record selection and the print run. "Esc=cancel" restarts the
// program; Esc in the record-selection menu returns to the Print menu.
void forms_command(PrintState& state);

// What the designer needs besides the screen: the database (its forms file, record 1 and the
// fields of the test print), the configuration (the form feed) and today's date.
struct FormDesignerParts {
  const LoadedDatabase& database;
  const ConfigRecord& config;
  const PrintoutTexts& texts;
};
// The designer of form n (1-4) on a cleared screen. Esc leaves it; F7 saves form n and
// updates its entry of the list.
void design_form(UiState& ui, const FormDesignerParts& parts, int n, FormsList& list);

// What a form is printed from besides its text and the record.
struct FormPrintout {
  const DatabaseDefinition& definition;
  const RecordLayout& layout;
  const PrintoutTexts& texts;  // today's date
  const ConfigRecord& config;  // the form feed after the form
};
// The form with the record's values, then the form feed when the printer takes them.
void print_form(UiState& ui, PrintChannel& channel, const FormPrintout& form,
                std::string_view form_text, std::string_view record);
// The record printer of Forms: the job's form with the record in the data file's buffer.
void print_form_record(const PrintoutParts& parts, int record_number);
// The end of a copy of Forms: one more form feed when the printer takes them.
void print_forms_end(const PrintoutParts& parts);

}  // namespace qv
