// "Defaults" (main-menu item 7): the package-wide settings of QV.CFG and the keystroke macros
// of QV.MAC, changed in memory and written only when the user leaves and agrees to save.
#pragma once

#include "common/config/config_file.h"
#include "utilities/program_state.h"

namespace qv {

// The next desktop character of the cycle 178, 32, 176, 177; any other value steps to 178 (a
// character 0 would never come back into the cycle).
int next_background_char(int background_char);

// The Defaults menu until "Esc-exit" and the save question; then throws BackToMainMenu, so that
// the main menu comes back without a restart and with the changed settings in effect.
void run_defaults(ProgramState& state);

// The save: QV.CFG with the working settings, and QV.MAC when the macros were changed.
void save_defaults(ProgramState& state);

}  // namespace qv
