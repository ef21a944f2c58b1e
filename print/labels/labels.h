// Mailing labels: one label per record. Types 3 and 4 are built from fields 1-6 and printed up
// to five across; type D prints the database's own label design, one across.
//
// | Type 3 and 4 line | Text                                                           |
// |-------------------|----------------------------------------------------------------|
// | 1                 | field 1; "last, first" (a comma and a blank) as "first last"   |
// | 2                 | blanks (type 3), field 6 (type 4)                              |
// | 3                 | field 2                                                        |
// | 4                 | fields 3, 4 and 5, a blank between them, each as stored        |
// Lines 1 and 2 change places when line 2 is all blanks, so that a label with an empty line
// starts with it. Every line is exactly minimum_label_width characters.
//
// A printed row of labels: (laser printer, top of a page: a blank line), the four lines (the
// labels side by side, label_width - minimum_label_width blanks between them, a blank at the
// end), then two blank lines, or a form feed when a laser printer's page holds more than 54
// lines. Six lines a row: ten rows fill a page.
//
// The label design (type D) from the second character on: code 30 ends a line, code 1 is the
// reordered name and a blank, another code below 32 field n as stored and a blank, anything
// else itself.
#pragma once

#include <string>
#include <string_view>

#include "print/print_state.h"
#include "print/record_printers.h"

namespace qv {

inline constexpr int kWidestLabel = 84;
inline constexpr char kLabelLineEnd = 30;

// The widest of field 1, field 2, fields 3 + 4 + 5 with their two blanks and, for type 4,
// field 6; a field the database does not have counts 0.
int minimum_label_width(const DatabaseDefinition& definition, char label_type);


// The settings screen over the Print menu: true on F2, false on Esc; F3 prints the test
// label on the printer.
bool edit_label_settings(UiState& ui, const DatabaseDefinition& definition,
                         LabelSettings& settings, const ConfigRecord& config);

// The "Labels" command: the settings screen (F3 prints the test label), then the record
// selection and the print run. Esc on the settings restarts the program.
void run_labels_command(PrintState& state);

// The record printer: a label of type 3 or 4 into the row (printed when full), or the label
// design filled with the record.
void print_label_record(const PrintoutParts& parts, int record_number);
// Prints the labels collected in an incomplete row.
void flush_label_row(const PrintoutParts& parts);
// The closing block of a copy: a blank line, "Label count:" and the number, four blank lines.
void print_label_count(const PrintoutParts& parts);
// End of a copy: the incomplete row, the count and a form feed on a laser printer.
void end_label_copy(const PrintoutParts& parts);

// The test printout on the printer: X in place of the fields.
std::string label_test_text(const DatabaseDefinition& definition, char label_type);

}  // namespace qv
