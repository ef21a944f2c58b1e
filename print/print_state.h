// The working state of the print program, rebuilt from the files at every restart: nothing a
// print job sets survives it.
//
// Besides the screen and what start-up reads, it is held in the parts that travel separately:
// the job (settings, print fields and columns), the statistics, the record selection (order,
// criteria, sort, key index, start record, copies) and the output (channel, page counters, the
// line being built). A routine is given the parts it works on; only the steps that lead from
// one screen to the next (start-up, the Print menu, a command, the record-selection menu, the
// sort setup, the run) take the state whole.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/config/config_file.h"
#include "common/config/custom_menu.h"
#include "common/config/macro_file.h"
#include "common/database/data_file.h"
#include "common/database/definition_file.h"
#include "common/database/key_index.h"
#include "common/database/report_table_file.h"
#include "common/restart.h"
#include "common/screen/primitives.h"
#include "common/screen/ui_state.h"
#include "common/select/search_criteria.h"
#include "print/channel.h"

namespace qv {

// The nine Print menu items in menu order.
enum class PrintCommand : int {
  kNone = 0,
  kReport = 1,
  kLabels = 2,
  kPrintDefinedReport = 3,
  kVerticalFormat = 4,
  kDefineReport = 5,
  kGetDirectory = 6,
  kForms = 7,
  kSendPrinterCode = 8,
  kExitPrinter = 9,
};

// The settings of one report job, reset from the configuration's report defaults whenever the
// Print menu is shown.
struct ReportSettings {
  std::string header_line_1;  // up to 40 characters
  std::string header_line_2;
  bool pause_between_pages = false;
  int page_length = 66;       // 24-112
  int printed_lines = 60;     // 8 to page_length - 6
  int left_margin = 0;        // 0-25
  int column_spacing = 2;     // 1-9 blanks between columns
  int line_spacing = 1;       // 1 or 2
  bool print_record_number = false;
  bool print_page_numbers = true;
  bool print_date = true;
};

// Counters of the page-oriented printers; reset at the start of each copy.
struct PageCounters {
  int lines_on_page = 0;
  int page_number = 0;      // 0 before the first page
  int records_printed = 0;  // records printed in this copy
  int label_column = 0;     // labels placed in the current row of labels
};

// The settings of a Labels job, chosen on its settings screen.
struct LabelSettings {
  char label_type = '3';        // '3', '4' or 'D'
  int labels_across = 1;        // 1-5; always 1 for type D
  int minimum_label_width = 0;  // the widest of the label's lines (print/labels/labels.h)
  int label_width = 0;          // minimum_label_width to 84: the columns a label takes
};

// The row of labels being collected: four lines for each of up to five labels across.
inline constexpr int kMostLabelsAcross = 5;
inline constexpr int kLabelTextLines = 4;
using LabelRow = std::array<std::array<std::string, kLabelTextLines>, kMostLabelsAcross>;

// The statistics asked of a field: a bit set.
enum TotalFlag : int {
  kAverageFlag = 1,
  kTotalFlag = 2,
  kRunningFlag = 4,
};

// One column of a report: a print field with the widths that place it.
struct ReportColumn {
  int field = 0;          // field number
  int length = 0;         // L, the field's length
  int name_length = 0;    // N, its name's length
  int extra_digits = 0;   // D: digit positions added to a totalled field, else 0
  bool invisible = false; // printed as blanks
  int total_flags = 0;    // TotalFlag bits of the field
  std::string picture;     // a Numeric field's own picture, "" for other fields
  std::string sum_picture; // D digit positions and the own picture: sums, L + D wide
  FieldView view;         // where the value lies in the record
  std::string name;
};

// The record orders of the print run (RecordSelection::mode bits: 4 sorted, 2 key-index
// order).
enum SelectionMode : int {
  kSearchMode = 0,
  kAllRecordsMode = 1,
  kFastSortMode = 2,
  kFastSearchSortMode = 3,
  kSortMode = 4,
  kSearchSortMode = 5,
};

// Grouping of a sorted report's lines by the subtotal field.
enum GroupingMode : int {
  kNoIndent = 1,
  kIndentWithSubtotals = 2,
  kIndentWithoutSubtotals = 3,
};

// The modes that print in sorted order, from the sort's POINT.Q_V.
inline bool is_sorted_mode(int selection_mode) { return (selection_mode & kSortMode) != 0; }

inline constexpr int kMaxSortFields = 3;

// Texts start-up prepares for every printout: the page-number format split at its first "#",
// and today's date in its two printed forms.
struct PrintoutTexts {
  std::string page_number_prefix;  // page_number_format before its first "#"
  std::string page_number_suffix;  // and after it
  std::string today_long;          // mm-dd-yyyy
  std::string today_short;         // mm-dd-yy
};

// The database as start-up found it, unchanged until the next restart.
struct LoadedDatabase {
  std::string base_name;      // upper case, maybe with a drive and folder
  DatabaseDefinition definition;
  int note_field = 0;         // number of the last Note field, 0 = none
  int note_lines = 0;         // its lines of 50 characters
  ReportTable report_slots;
  int record_count = 0;
  int record_number_digits = 3;
  std::string filter_file;    // the search filter file found at start-up, "" = none
  int filter_offer_mode = 0;  // line 1 of the filter file
};

// A column's share of a record line with the settings applied, so that a line is put together
// without working out its blanks again for every record.
struct LineColumn {
  int blanks_before = 0;      // from the end of what precedes (margin, column, running total)
  FieldView view;             // the value in the record
  int blank_width = 0;        // L, when the value is printed as blanks
  bool invisible = false;
  bool running_total = false;  // the column's running total follows the value
  int blanks_before_sum = 0;
};

// What the command prints: its settings and the print fields laid out as columns.
struct PrintJob {
  ReportSettings settings;
  std::vector<int> print_fields;      // field numbers in column order
  int column_count = 0;               // print fields, + 1 with record numbers
  std::vector<ReportColumn> columns;  // the print fields laid out for printing
  LabelSettings labels;               // Labels only
  std::string form_text;              // Forms: the form printed for every record
  // The record line of the columns, set with them; the blanks after its last value.
  std::vector<LineColumn> line_columns;
  int line_end_blanks = 0;
};

// The statistics of a report: totals, running totals, averages, subtotals and the grouping of
// a sorted report's lines.
struct PrintStatistics {
  bool on = false;                             // "Statistics: Y"
  std::array<int, kFieldSlots> total_flags{};  // per field (index 0 is field 1): TotalFlag bits
  std::array<double, kFieldSlots> grand_total{};
  std::array<double, kFieldSlots> subtotal{};
  int subtotal_field = 0;    // key whose change ends a group, 0 = none
  int grouping_mode = kNoIndent;
  bool new_page_after_subtotals = false;
  std::string previous_key;  // the subtotal field of the last printed record
};

// Which records a run prints, in which order, from which first record, how many times.
struct RecordSelection {
  int mode = kAllRecordsMode;  // SelectionMode
  int choice = 0;              // item of the record-selection menu, 0 = none
  SearchCriteria criteria;
  std::array<int, kMaxSortFields> sort_fields{};  // field numbers, negative descending, 0 none
  int key_direction = 1;       // key-index order: 1 ascending, -1 descending
  std::optional<KeyIndex> key_index;
  std::vector<int> sorted_records;  // record numbers in sorted order (POINT.Q_V)
  std::optional<DataFile> data;     // the records, read one by one as the run visits them
  bool skip_deleted = true;
  int start_record = 1;
  int copies = 1;
  int copies_left = 0;
  bool any_found = false;  // file order: a record passed the selection (kept across copies)
};

// Where the printout goes and how far it has come.
struct PrintOutput {
  std::string device = "LPT1:";  // the printer, or the disk file's name
  bool to_disk_file = false;     // "Print to disk file" chosen in the print options
  PrintChannel channel;
  PageCounters page;
  std::string line;  // the line being built, reused from record to record
  LabelRow label_row;  // Labels: the labels of the current row
};

struct PrintState {
  UiState ui;
  std::vector<std::string> command_line;  // as started; handed on to qv at exit

  // Start-up.
  ConfigRecord config;
  PrintoutTexts texts;
  LoadedDatabase database;
  std::array<ScreenBuffer, 2> save_areas;
  bool custom_menu_loaded = false;
  std::string custom_menu_file;  // found at start-up, "" = none
  CustomMenuState custom_menu;   // shown in place of the Print menu when loaded
  bool started = false;          // start-up went through: the database is loaded

  // The command and the parts of its run.
  PrintCommand command = PrintCommand::kNone;
  PrintJob job;
  PrintStatistics statistics;
  RecordSelection selection;
  PrintOutput output;
};

// Start-up, steps 1-13 but the first menu. Errors reach the caller's error trap.
void start_up(PrintState& state);
// The base name of a command line: the text after the program name, leading blanks removed,
// a-z upper-cased, up to the first blank. "" when there is none.
std::string base_name_of_command_line(const std::vector<std::string>& arguments);

// The Print menu: resets the job, draws the menu and returns the item chosen.
int show_print_menu(PrintState& state);
enum class PrintMenuOutcome { kBackToMenu, kExitPrinter };
// Runs the chosen command; a command that finishes or fails throws Restart or QvError.
PrintMenuOutcome dispatch_print_menu(PrintState& state, int selection);
// Cursor home, clock off: what "Exit printer" does before qv takes over.
void prepare_exit(UiState& ui);

// Closes every file of the job (channel, data file and key index) without reporting failures.
void close_all_files(PrintChannel& channel, RecordSelection& selection);

// The whole program: start-up, Print menu, commands, restarts and the error trap, until the
// user leaves or a start-up fails. Returns when qv is to be started with the command line.
ProgramEnd run_print(Console& console, const std::vector<std::string>& command_line);

}  // namespace qv
