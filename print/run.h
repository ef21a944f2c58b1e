// The print run: the record-selection menu, the search, sort and key-index setups, the print
// options and the printing loop with its keyboard control, copies and the end of the run.
//
// | Menu choice            | selection.mode | Order                                     |
// |------------------------|----------------|-------------------------------------------|
// | 1 search               | 0              | file order, the criteria decide           |
// | 2 sort                 | 4              | sorted (POINT.Q_V)                        |
// | 3 fast sort            | 2              | key index, ascending or descending        |
// | 4 search + sort        | 5              | sorted, the criteria decide               |
// | 5 fast search + sort   | 3              | key index, the criteria decide            |
// | 6 all records          | 1              | file order                                |
#pragma once

#include "print/print_state.h"

namespace qv {

// The items of the record-selection menu (the same in a report's definition, which has no
// "Statistics").
enum SelectionChoice : int {
  kSearchChoice = 1,
  kSortChoice,
  kFastSortChoice,
  kSearchSortChoice,
  kFastSearchSortChoice,
  kAllRecordsChoice,
  kStatisticsChoice,
};

// Entered after the command's own screens. Returns only for "Esc=exit" (back to the Print
// menu); a print run ends by restarting the program.
void run_selection_menu(PrintState& state);

// Modes 4 and 5: the subtotal dialog (Report), the sort fields and the sort. Esc in a dialog
// restarts the program.
void sort_setup(PrintState& state);
// Its dialogs alone (a report definition keeps the keys without sorting): the subtotal dialog
// when asked for, then the sort fields. False on Esc in either.
bool ask_sort_setup(PrintState& state, bool with_subtotals);
// Its sort alone, on the selection's keys (a defined report's preset supplies them).
void sort_selection(PrintState& state);
// Up to three sort keys with their directions on the field list, then "OK" or "Esc=cancel"
// (which starts the choice again). True when accepted, false on Esc at the field pointer. The
// save area keeps the screen under the direction menu.
bool choose_sort_fields(UiState& ui, const DatabaseDefinition& definition,
                        std::array<int, kMaxSortFields>& sort_fields, ScreenBuffer& save_area);
// Modes 2 and 3: opens the key index and asks for the direction; "Esc=cancel" restarts.
void key_index_setup(UiState& ui, RecordSelection& selection, const std::string& base_name);
// The direction menu alone: 1 ascending, -1 descending; "Esc=cancel" restarts the program.
int ask_key_direction(UiState& ui);

// A defined report printed with its preset: the selection, statistics and criteria are set;
// the data file is opened, the records sorted or the key index opened as the mode asks,
// without a dialog, and the run goes on with the print options. Never returns.
[[noreturn]] void run_stored_selection(PrintState& state);

// The print options menu; returns through "Go print" with the channel open. "Esc=cancel"
// restarts the program.
void print_options_menu(UiState& ui, PrintOutput& output, RecordSelection& selection,
                        const LoadedDatabase& database, const std::string& transfer_folder);
// Prints every copy with the command's record printer and shows the end of the run; ends by
// restarting the program.
void traverse_and_print(PrintState& state);

}  // namespace qv
