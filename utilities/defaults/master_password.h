// The master password of QV.CFG, asked for before the commands it guards: the Defaults menu's
// "New password" and "Password protect".
#pragma once

#include "common/config/config_file.h"
#include "common/screen/ui_state.h"

namespace qv {

// A dialog window at row 8 asks for the master password (shown as "*" while it is typed) until
// the typed text, scrambled as stored passwords are, matches config.master_password; a wrong
// one beeps and asks again. Without a master password an empty entry matches. False when the
// user leaves with Esc.
bool check_master_password(UiState& ui, const ConfigRecord& config);

// "New password" of the Defaults menu: the check above, then "Type in new password: " (shown
// as "*") in the same window. The new one is kept scrambled in config.master_password; an
// empty entry stores eight scrambled blanks. Esc at either step changes nothing.
void change_master_password(UiState& ui, ConfigRecord& config);

}  // namespace qv
