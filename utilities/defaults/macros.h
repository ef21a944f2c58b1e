// The Defaults menu's "Macros": the macro editor, the macro printout, and the save of QV.MAC.
// They work on the macros start-up loaded into the program state (state.macros); the editor
// keeps the macro keys (state.ui.macro_keys) playing what it stores.
#pragma once

#include "utilities/program_state.h"

namespace qv {

// The macro editor in a dialog window at rows 14-21: the text and the description of one
// macro at a time, PgUp / PgDn to the previous / next macro (1 and 30 wrap round), ENTER, Up
// or Down to the other field, F2 to edit the field again, Esc back to the caller. What is
// typed is kept in memory (also on Esc); a change sets state.macros_changed.
void edit_macros(ProgramState& state);

// The 30 macros on the printer, a page per group (Shift, Ctrl, Alt): the key numbers, the
// texts as stored and the descriptions. A printer that is not ready only beeps. A printer
// fault is the printer layer's QvError.
void print_macros(ProgramState& state);

// Writes QV.MAC anew (through a temporary file) from state.macros and clears
// state.macros_changed. The Defaults save calls it when the flag is set.
void save_macros(ProgramState& state);

}  // namespace qv
