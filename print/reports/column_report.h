// The column report: one line per record, one column per print field, a page header with the
// column headings on every page. The "Report" command edits the settings, picks the print
// fields and hands over to the record selection and the print run.
//
// A column is D + max(L, N) characters wide (L the field's length, N its name's length, D the
// extra digits of a totalled field); columns are separated by column_spacing blanks, and when
// record numbers are printed they count as one more column at the end.
#pragma once

#include <string>
#include <vector>

#include "print/print_state.h"

namespace qv {

// The settings screen items, numbered as their rows are ordered (rows 6-16).
enum ReportSettingItem : int {
  kHeaderLine1Item = 1,
  kHeaderLine2Item,
  kPauseItem,
  kPageLengthItem,
  kPrintedLinesItem,
  kLeftMarginItem,
  kColumnSpacingItem,
  kLineSpacingItem,
  kRecordNumberItem,
  kPageNumbersItem,
  kPrintDateItem,
};

// The settings screen offering items first_item to last_item (all 11 for Report). True when
// accepted with F2, false when cancelled with Esc.
bool edit_report_settings(PrintState& state, int first_item, int last_item);

// The help line of the settings screens at row 25: Esc, F2, the arrows and Enter.
void show_settings_help(UiState& ui);
// A Y/N setting edited in one cell at (row, column): Y or N in either case is taken, anything
// else is asked again; Esc leaves the value as it was.
void edit_yes_no_setting(UiState& ui, int row, int column, bool& value);

// The print program's field list screen: the two-column list of the 36 field slots
// (show_field_columns) with names for the database's fields only.
void field_list_screen(PrintState& state);
// Picks the print fields on the field list screen; F2 with nothing picked takes every field
// but the Note field. True when picked, false on Esc.
bool select_print_fields(PrintState& state);

// The "Report" command: settings, print fields, confirmation with the test printout, then
// the record selection and the print run. Returns to the Print menu on Esc.
void run_report_command(PrintState& state);

// Lays out state.print_fields as report columns (state.columns) and sets column_count.
void lay_out_report(PrintState& state);
std::vector<ReportColumn> report_columns(const PrintState& state);

// The heading line after the left margin, without its " #" or blank ending. In the test
// printout every column, the last included, is followed by the column spacing.
std::string report_heading(const PrintState& state, bool test_printout);

// The page header and column headings, printed before the first record of every page.
void print_page_header(PrintState& state);
// One record (the data file's record buffer) as a report line, with the page break and the
// page header before it when due.
void print_report_record(PrintState& state, int record_number);
// End of a copy: the count line (printer only) and the end of the page.
void print_report_end(PrintState& state);
// F3 on the confirmation line: the headings and a line of X on the printer, when it is ready.
void test_printout(PrintState& state);

}  // namespace qv
