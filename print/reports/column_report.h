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
#include "print/record_printers.h"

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
// accepted with F2, false when cancelled with Esc. The database bounds the page length of
// vertical format.
bool edit_report_settings(UiState& ui, ReportSettings& settings, const LoadedDatabase& database,
                          int first_item, int last_item);
// The window the settings screen is drawn in: Report's over rows 4-18 with "Print Report",
// other commands' smaller ones with their own titles; the items keep their rows.
struct SettingsWindow {
  int top_row;
  int inner_rows;
  const char* title;
  int title_column;
};
bool edit_report_settings(UiState& ui, ReportSettings& settings, const LoadedDatabase& database,
                          int first_item, int last_item, const SettingsWindow& window);

// The help line of the settings screens at row 25: Esc, F2, the arrows and Enter.
void show_settings_help(UiState& ui);
// The labels and values of items first_item to last_item at their rows, as the settings screen
// shows them; Get directory shows a defined report's settings with it.
void show_report_settings(UiState& ui, const ReportSettings& settings, int first_item,
                          int last_item);
// A Y/N setting edited in one cell at (row, column): Y or N in either case is taken, anything
// else is asked again; Esc leaves the value as it was.
void edit_yes_no_setting(UiState& ui, int row, int column, bool& value);

// The print program's field list screen: the two-column list of the 36 field slots
// (show_field_columns) with names for the database's fields only.
void field_list_screen(UiState& ui, const DatabaseDefinition& definition);
// Picks the print fields on the field list screen; F2 with nothing picked takes every field
// but the Note field. Then the confirmation, whose F3 prints the test printout. True when
// picked, false on Esc.
bool select_print_fields(UiState& ui, PrintJob& job, const LoadedDatabase& database,
                         const PrintStatistics& statistics, const ConfigRecord& config);

// The "Report" command: settings, print fields, confirmation with the test printout, then
// the record selection and the print run. Returns to the Print menu on Esc.
void run_report_command(PrintState& state);

// Lays out the job's print fields as report columns (job.columns), widened for the fields the
// statistics total, and sets column_count.
void lay_out_report(PrintJob& job, const LoadedDatabase& database,
                    const PrintStatistics& statistics);
std::vector<ReportColumn> report_columns(const std::vector<int>& print_fields,
                                         const LoadedDatabase& database,
                                         const PrintStatistics& statistics);

// The heading line after the left margin, without its " #" or blank ending. In the test
// printout every column, the last included, is followed by the column spacing.
std::string report_heading(const PrintJob& job, bool test_printout);

// The page header and column headings, printed before the first record of every page.
void print_page_header(const PrintoutParts& parts);
// One record (the data file's record buffer) as a report line, with the page break and the
// page header before it when due.
void print_report_record(const PrintoutParts& parts, int record_number);
// End of a copy: the count line (printer only) and the end of the page.
void print_report_end(const PrintoutParts& parts);
// F3 on the confirmation line: the headings and a line of X on the printer, when it is ready.
void test_printout(UiState& ui, const PrintJob& job, const ConfigRecord& config);

}  // namespace qv
