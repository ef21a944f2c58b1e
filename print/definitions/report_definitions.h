// Defined reports: up to nine reports a database keeps by name. "Define a report" stores the
// settings and print fields of a column report in a slot of the defined-report table (base
// name + "Y") and its record selection, statistics and criteria in the slot's preset selection
// file (base name + digit); "Print defined report" prints it again, with the stored selection or
// a new one; "Get directory" shows what a slot holds. "Send printer code" sends one of the
// configuration's six printer codes.
//
// A slot becomes the job of a Report:
//   page_length = |value 0|, print_date = value 0 < 0, print_fields = values 1-36 up to the
//   first 0, printed_lines = value 37, left_margin = |value 38|, column_spacing = value 39,
//   column_count = value 40, line_spacing = value 41 AND 3, page numbers = AND 4, pause =
//   AND 8, record numbers = AND 16.
#pragma once

#include <string>

#include "common/database/report_table_file.h"
#include "common/select/selection_preset.h"
#include "print/print_state.h"

namespace qv {

// The slot list: slot n (1-9) at row n + 7, column 23, its number in the usual numeric form, a
// blank, then its name or "Not Defined". True when any slot is defined.
bool list_report_slots(UiState& ui, const LoadedDatabase& database);
// One key press: a digit from 1 to `highest`; other keys are passed over. 0 for Esc.
int choose_report_slot(UiState& ui, int highest);
// "Report Files": the slot list in its window over rows 6-17 and `prompt` on row 25; the
// defined slot chosen by its digit (an undefined one shows the list again), or 0 after Esc or
// when no slot is defined (then ENTER is waited for).
int choose_defined_slot(UiState& ui, const LoadedDatabase& database, const std::string& prompt);
// Slot s (1-9) holds a report that can be printed (report_slot_defined for this database).
bool slot_is_defined(const LoadedDatabase& database, int slot);
const ReportSlot& report_slot(const LoadedDatabase& database, int slot);

// The slot's settings and print fields into the job; the header lines are kept.
void load_report_slot(const ReportSlot& slot, PrintJob& job);
// The job's settings and print fields as a slot with the name.
ReportSlot report_slot_of(const PrintJob& job, const std::string& name);

// The selection a defined report keeps, and the same set into a print run: the subtotal field
// as its absolute value, a fast sort's direction from the grouping value.
SelectionPreset preset_of(const RecordSelection& selection, const PrintStatistics& statistics);
void apply_preset(const SelectionPreset& preset, RecordSelection& selection,
                  PrintStatistics& statistics);
// The selection mode a stored item prints in: 1 search keeps the stored mode, 6 all records is
// file order without criteria, the others their own mode.
int selection_mode_of_item(int selection_choice, int stored_mode);

// "Define a report": ends by restarting the program, after saving or on Esc.
void define_report(PrintState& state);
// "Print defined report": ends in the print run, or back in the Print menu.
void print_defined_report(PrintState& state);
// "Get directory": ends in the Print menu.
void report_directory(PrintState& state);
// "Send printer code": ends in the Print menu.
void send_printer_code(PrintState& state);

}  // namespace qv
