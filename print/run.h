// The print run: the record-selection menu, the print options and the printing loop with its
// keyboard control, copies and the end of the run. Records are visited in file order over all
// records ("6  all records"); the other selection modes come with the search and the sort.
#pragma once

#include "print/print_state.h"

namespace qv {

// Entered after the command's own screens. Returns only for "Esc=exit" (back to the Print
// menu); a print run ends by restarting the program.
void run_selection_menu(PrintState& state);
// The print options menu; returns through "Go print" with the channel open. "Esc=cancel"
// restarts the program.
void print_options_menu(PrintState& state);
// Prints every copy and shows the end of the run; ends by restarting the program.
void traverse_and_print(PrintState& state);

}  // namespace qv
